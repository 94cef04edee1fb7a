#!/usr/bin/env bash
# End to end on a real X server, with no window manager or under the one PURVANE_WM names:
# the real program in a run directory of its own, clicked from outside with xdotool, looked
# at through screenshots.
# Usage: [PURVANE_WM=openbox] e2e_start.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
BIN=$(readlink -f "$1")
SRC_RUN=$(readlink -f "$2")
make_workdir purvane-e2e
start_wm

cd "$WORK"
"$BIN" >"$WORK/out.log" 2>&1 &
PID=$!

START=$(window_named '^Purvane$' 188x305) || fail "no new-game window titled Purvane"
# The whole window, frame included, is centred on the 1024 x 768 screen.
centred() {  # centred ID NAME
    local cx cy
    read -r cx cy < <(frame_centre "$1")
    [ "${cx#-}" -ge 510 ] && [ "$cx" -le 514 ] && [ "$cy" -ge 382 ] && [ "$cy" -le 386 ] ||
        fail "the $2 window's centre is at ($cx, $cy), not within 2 of (512, 384)"
}
sleep 0.3
centred "$START" new-game
read -r SX SY < <(origin "$START")
# "Starta": 60,258 71x33 in the new-game window.
click_at $((SX + 95)) $((SY + 274))
MAIN=$(window_named '^Purvane$' 570x416) || fail "Starta did not show the main window"
sleep 0.5
read -r MX MY < <(origin "$MAIN")
centred "$MAIN" main

shot "$WORK/main.png"
# The board lies at (190, 36); player 1's nest centre shows the highlight's dark red between
# the pieces, and the board's tan lies outside the cross and the nests.
p=$(pixel "$WORK/main.png" $((MX + 190 + 69)) $((MY + 36 + 69)))
near "$p" 128 0 0 12 || fail "highlight disc not dark red at player 1's nest: $p"
p=$(pixel "$WORK/main.png" $((MX + 190 + 134)) $((MY + 36 + 4)))
near "$p" 200 150 100 24 || fail "board not tan outside the cross: $p"
echo "main window shown; highlight $(pixel "$WORK/main.png" $((MX + 259)) $((MY + 105)))"

# The die: a click rolls it along its row (panel at (2, 36), row 128..178, left edge 30..112).
crop_row() { crop "$1" "$2" 180 50 $((MX + 2 + 20)) $((MY + 36 + 128)); }
crop_row "$WORK/main.png" "$WORK/row0.png"
click_at $((MX + 2 + 30 + 25)) $((MY + 36 + 128 + 25))
sleep 0.05
click_at $((MX + 2 + 30 + 25)) $((MY + 36 + 128 + 25))  # during the roll: no second roll
changed=0
for i in 1 2 3 4 5; do
    sleep 0.2
    shot "$WORK/f$i.png"
    crop_row "$WORK/f$i.png" "$WORK/row$i.png"
    if [ "$(differ "$WORK/row0.png" "$WORK/row$i.png")" != 0 ]; then
        changed=$((changed + 1))
    fi
done
[ "$changed" -ge 1 ] || fail "the die did not move along its row"
sleep 1.5
shot "$WORK/after1.png"
crop_row "$WORK/after1.png" "$WORK/a1.png"
stays_still 7 crop_row "$WORK/a1.png" "the second click made a second roll"
kill -0 "$PID" || fail "the program ended"
echo "die rolled once"
echo "e2e_start passed"
