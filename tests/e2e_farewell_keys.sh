#!/usr/bin/env bash
# End to end on a real X server with no window manager: the farewell window by keyboard.
# The focus starts in its text; Tab moves it to "Stäng" without typing into the text, and
# Return there ends the process with status 0.
# Usage: e2e_farewell_keys.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-e2e-keys "$1" "$2"
run_game
press_start
sleep 0.3
click_in MAIN butAvsluta
find_window FAREWELL || fail "no farewell window after the exit button"
park_pointer
xdotool windowfocus "$FAREWELL"
sleep 0.3
text_box() { crop_in "$1" "$2" FAREWELL Text; }
shot "$WORK/f0.png"; text_box "$WORK/f0.png" "$WORK/t0.png"
xdotool key Tab
sleep 0.3
shot "$WORK/f1.png"; text_box "$WORK/f1.png" "$WORK/t1.png"
kill -0 "$PID" 2>/dev/null || fail "the program ended on Tab"
# Only the caret leaves the text: a typed tab would shift the first line.
changed=$(differ "$WORK/t0.png" "$WORK/t1.png")
[ "$changed" -lt 30 ] || fail "Tab changed the text ($changed pixels)"
xdotool key Return
wait_exit "$PID" 50 || fail "Return on Stäng did not end the program"
PID=
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Return on Stäng"
echo "e2e_farewell_keys passed"
