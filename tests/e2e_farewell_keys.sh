#!/usr/bin/env bash
# End to end on a real X server with no window manager: the farewell window by keyboard.
# The focus starts in its text; Tab moves it to "Stäng" without typing into the text, and
# Return there ends the process with status 0.
# Usage: e2e_farewell_keys.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
BIN=$(readlink -f "$1")
SRC_RUN=$(readlink -f "$2")
make_workdir purvane-e2e-keys

cd "$WORK"
"$BIN" >"$WORK/out.log" 2>&1 &
PID=$!
START=$(window_named '^Purvane$' 188x305) || fail "no new-game window"
read -r SX SY < <(origin "$START")
click_at $((SX + 95)) $((SY + 274))
MAIN=$(window_named '^Purvane$' 570x416) || fail "no main window"
read -r MX MY < <(origin "$MAIN")
sleep 0.3
click_at $((MX + 554)) $((MY + 19))  # the title strip's exit button
FAREWELL=$(window_named '.*' 320x220) || fail "no farewell window after the exit button"
read -r FX FY < <(origin "$FAREWELL")
park_pointer
xdotool windowfocus "$FAREWELL"
sleep 0.3
# The text box: (14, 54), 283 x 111 in the client area, inside a 4-pixel border.
text_box() { crop "$1" "$2" 283 111 $((FX + 4 + 14)) $((FY + 4 + 54)); }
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
[ "$STATUS" = 0 ] || fail "exit status $STATUS after Return on Stäng"
echo "e2e_farewell_keys passed"
