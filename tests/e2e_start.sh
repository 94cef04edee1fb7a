#!/usr/bin/env bash
# End to end on a real X server, with no window manager or under the one PURVANE_WM names:
# the real program in a run directory of its own, clicked from outside with xdotool, looked
# at through screenshots: the new-game, main and About windows centred frame included, the
# new-game window shown again in its place, About closed by "Klar". Under a window manager
# also: the new-game window's allowed actions, and the title strip's minimise, with a roll
# after the restore.
# Usage: [PURVANE_WM=openbox] e2e_start.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-e2e "$1" "$2"
start_wm
run_game
# The whole window, frame included, is centred on the 1024 x 768 screen, or on the part of
# it that a panel leaves. The first wait is bounded, not fixed: a manager may frame the window
# late, and the window moves then.
centred() {  # centred ID NAME
    local cx cy wx wy ww wh
    read -r wx wy ww wh _ < <(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d ,) || true
    [ -n "${wh:-}" ] || read -r wx wy ww wh <<<"0 0 1024 768"
    local mx=$((wx + ww / 2)) my=$((wy + wh / 2))
    for _ in $(seq 1 30); do
        read -r cx cy < <(frame_centre "$1")
        [ "$((cx - mx))" -ge -2 ] && [ "$((cx - mx))" -le 2 ] && [ "$((cy - my))" -ge -2 ] && [ "$((cy - my))" -le 2 ] &&
            return 0
        sleep 0.1
    done
    fail "the $2 window's centre is at ($cx, $cy), not within 2 of ($mx, $my)"
}
centred "$START" new-game
read -r START_AT < <(frame_centre "$START")
[ -z "${PURVANE_WM:-}" ] || tool_window_actions "$START" new-game
press_start
locate MAIN
centred "$MAIN" main

# The new-game window, only hidden between uses, comes back where it stood, twice.
for again in 1 2; do
    click_in MAIN mnuArkiv
    sleep 0.3
    xdotool key Down Return
    find_window START || fail "Nytt spel showed no new-game window ($again)"
    near_first() {
        local x y x0 y0
        read -r x y < <(frame_centre "$START")
        read -r x0 y0 <<<"$START_AT"
        [ "$((x - x0))" -ge -2 ] && [ "$((x - x0))" -le 2 ] && [ "$((y - y0))" -ge -2 ] && [ "$((y - y0))" -le 2 ]
    }
    for _ in $(seq 1 30); do near_first && break; sleep 0.1; done
    near_first || fail "the new-game window came back at $(frame_centre "$START"), not within 2 of $START_AT ($again)"
    press_start
done
echo "the new-game window comes back in its place"
locate MAIN

# The About window stands centred over the main window, and "Klar" closes it.
click_in MAIN mnuOm
find_window ABOUT || fail "no About window"
centred "$ABOUT" About
click_in ABOUT Klar
for _ in $(seq 1 30); do xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" >/dev/null 2>&1 || break; sleep 0.1; done
if xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" >/dev/null 2>&1; then fail "Klar left the About window open"; fi
echo "the new-game, main and About windows stand centred, frame included"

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
    # Restored is Normal and mapped again, however long the manager takes.
    restored() { [ "$(wm_state "$MAIN")" = Normal ] && xwininfo -id "$MAIN" | grep -q IsViewable; }
    for _ in $(seq 1 50); do restored && break; sleep 0.1; done
    restored || fail "not restored: $(wm_state "$MAIN")"
    sleep 0.3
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
