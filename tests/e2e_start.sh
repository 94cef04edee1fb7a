#!/usr/bin/env bash
# End to end on a real X server, with no window manager or under the one PURVANE_WM names:
# the real program in a run directory of its own, clicked from outside with xdotool, looked
# at through screenshots. Under a window manager also: the new-game window's allowed actions,
# and the title strip's minimise, with a roll after the restore.
# Usage: [PURVANE_WM=openbox] e2e_start.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-e2e "$1" "$2"
start_wm
run_game
# The whole window, frame included, is centred on the 1024 x 768 screen.
centred() {  # centred ID NAME
    local cx cy
    read -r cx cy < <(frame_centre "$1")
    [ "${cx#-}" -ge 510 ] && [ "$cx" -le 514 ] && [ "$cy" -ge 382 ] && [ "$cy" -le 386 ] ||
        fail "the $2 window's centre is at ($cx, $cy), not within 2 of (512, 384)"
}
sleep 0.3
centred "$START" new-game
[ -z "${PURVANE_WM:-}" ] || tool_window_actions "$START" new-game
press_start
sleep 0.5
locate MAIN
centred "$MAIN" main

shot "$WORK/main.png"
# Player 1's nest centre on the board shows the highlight's dark red between the pieces,
# and the board's tan lies outside the cross and the nests.
p=$(pixel_in "$WORK/main.png" MAIN Picture1 69 69)
near "$p" 128 0 0 12 || fail "highlight disc not dark red at player 1's nest: $p"
p=$(pixel_in "$WORK/main.png" MAIN Picture1 134 4)
near "$p" 200 150 100 24 || fail "board not tan outside the cross: $p"
echo "main window shown; highlight $(pixel_in "$WORK/main.png" MAIN Picture1 69 69)"

if [ -n "${PURVANE_WM:-}" ]; then
    # The strip's minimise; the window manager brings the window back, and the roll below
    # shows that it takes input again.
    click_in MAIN butMini
    for _ in $(seq 1 20); do [ "$(wm_state "$MAIN")" = Iconic ] && break; sleep 0.1; done
    [ "$(wm_state "$MAIN")" = Iconic ] || fail "the strip's minimise left the window $(wm_state "$MAIN")"
    xdotool windowactivate "$MAIN"
    sleep 0.5
    [ "$(wm_state "$MAIN")" = Normal ] || fail "not restored: $(wm_state "$MAIN")"
    locate MAIN
    echo "minimised by the strip and restored by $PURVANE_WM"
fi

# The die: a click rolls it along its row.
die_row "$WORK/main.png" "$WORK/row0.png"
click_in MAIN Tärning
sleep 0.05
click_in MAIN Tärning  # during the roll: no second roll
changed=0
for i in 1 2 3 4 5; do
    sleep 0.2
    shot "$WORK/f$i.png"
    die_row "$WORK/f$i.png" "$WORK/row$i.png"
    if [ "$(differ "$WORK/row0.png" "$WORK/row$i.png")" != 0 ]; then
        changed=$((changed + 1))
    fi
done
[ "$changed" -ge 1 ] || fail "the die did not move along its row"
sleep 1.5
shot "$WORK/after1.png"
die_row "$WORK/after1.png" "$WORK/a1.png"
stays_still 7 die_row "$WORK/a1.png" "the second click made a second roll"
kill -0 "$PID" || fail "the program ended"
echo "die rolled once"
echo "e2e_start passed"
