#!/usr/bin/env bash
# End to end on a real X server with no window manager: a flood of random input on every
# window the game opens by itself, the new-game window, the main window, About and the
# farewell window: clicks of all three buttons, double clicks, drags, middle-click pastes
# (with and without an owner of the selection) and keys. The program must run through it.
# Only the ways out are left alone ("Stäng", the File menu, and Return, Space and keypad
# Enter where those would press a way out), and "Starta" until its window's turn is over.
# Usage: e2e_flood.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
# PURVANE_FLOOD_SEED picks another sequence, PURVANE_FLOOD_SCALE multiplies its length.
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-flood "$1" "$2"
PROBE=$(dirname "$BIN")/x_probe
[ -x "$PROBE" ] || fail "no $PROBE (libxfixes-dev missing when it was built?)"
SEED=${PURVANE_FLOOD_SEED:-1717}
SCALE=${PURVANE_FLOOD_SCALE:-1}
RANDOM=$SEED
echo "seed $SEED"
running() {
    kill -0 "$PID" 2>/dev/null && return 0
    local status=0
    wait "$PID" || status=$?
    PID=
    tail -n 20 "$WORK/out.log" >&2
    fail "the program ended with status $status during $1"
}

PLAIN_KEYS=(Tab shift+Tab Left Right Up Down Home End BackSpace Delete Escape a Z 7 odiaeresis
    ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z shift+Insert ctrl+Insert shift+Delete F1 F2 F10 Menu)
PRESS_KEYS=(Return space KP_Enter)

# A random point of the flooded window off its excluded controls, in PX PY; it reads the
# window's place and size and the controls left out from flood's variables.
point() {
    local l t cw ch ctl ok
    for _ in 1 2 3 4 5 6 7 8; do
        PX=$((RANDOM % w)) PY=$((RANDOM % h)) ok=1
        for ctl in $skip; do
            read -r l t cw ch < <(place "$win" "$ctl")
            if [ "$PX" -ge $((l - 2)) ] && [ "$PX" -lt $((l + cw + 2)) ] &&
                [ "$PY" -ge $((t - 2)) ] && [ "$PY" -lt $((t + ch + 2)) ]; then ok=0; fi
        done
        [ "$ok" = 1 ] && break
    done
    [ "$ok" = 1 ] || { PX=$((w / 2)) PY=2; }
    # A window dragged partly off the screen: the point stays on it.
    PX=$((x + PX < 0 ? 0 : x + PX > 1023 ? 1023 : x + PX)) PY=$((y + PY < 0 ? 0 : y + PY > 767 ? 767 : y + PY))
}

# flood WINDOW ACTIONS PRESS "EXCLUDED CONTROLS": ACTIONS random inputs in the window, in
# batches, the program checked after each; PRESS says whether the keys that press a
# button are among them.
flood() {
    local win=$1 total=$2 press=$3 skip=$4 done_=0 args x y w h n b c
    local keys=("${PLAIN_KEYS[@]}")
    [ "$press" = yes ] && keys+=("${PRESS_KEYS[@]}")
    while [ "$done_" -lt "$total" ]; do
        locate "$win"
        read -r x y <<<"${AT[$win]}"
        read -r w h <<<"${WINDOW_SIZE[$win]/x/ }"
        args=()
        for _ in $(seq 1 40); do
            n=$((RANDOM % 100))
            b=$((RANDOM % 3 + 1))
            if [ "$n" -lt 40 ]; then
                point
                c=$((RANDOM % 4 == 0 ? 2 : 1))
                args+=(mousemove "$PX" "$PY" click --repeat "$c" --delay 30 "$b")
            elif [ "$n" -lt 55 ]; then
                point
                args+=(mousemove "$PX" "$PY" mousedown "$b")
                for _ in 1 2 3; do
                    point
                    args+=(mousemove "$PX" "$PY")
                done
                args+=(mouseup "$b")
            elif [ "$n" -lt 62 ]; then
                point
                args+=(mousemove "$PX" "$PY" click 2)  # a paste wherever it lands
            else
                args+=(key "${keys[RANDOM % ${#keys[@]}]}")
            fi
            done_=$((done_ + 1))
        done
        # Now and then no program owns the selection, as before anything is selected.
        [ $((RANDOM % 3)) = 0 ] && "$PROBE" unselect
        xdotool "${args[@]}" || true
        sleep 0.1
        running "the flood of the ${win,,} window"
    done
    echo "$win: $total random inputs, running"
}

# Whether the window of that name shows now, looked at once.
shows() {
    local id
    for id in $(xdotool search --onlyvisible --name "${WINDOW_TITLE[$1]}" 2>/dev/null || true); do
        [[ "$(xdotool getwindowgeometry "$id" 2>/dev/null)" == *"Geometry: ${WINDOW_SIZE[$1]}"* ]] && return 0
    done
    return 1
}

run_game
flood START $((400 * SCALE)) no Starta
click_in START Starta
find_window MAIN || fail "Starta did not show the main window"
# The strip's exit button, the File menu and the minimise button are left out: the first
# two lead out of the game, and a minimised window takes no more input.
flood MAIN $((1200 * SCALE)) yes "mnuArkiv butAvsluta butMini"
# F2 opens the new-game window, About may be open too: each is closed by its own button.
if shows START; then
    find_window START
    click_in START Starta
    sleep 0.5
fi
if shows ABOUT; then
    find_window ABOUT
    click_in ABOUT Klar
    sleep 0.5
fi
# Drags on the strip move the window, maybe off the screen: back to the middle.
xdotool windowmove "$MAIN" 227 176
sleep 0.3
locate MAIN
click_in MAIN mnuOm
find_window ABOUT || fail "no About window"
flood ABOUT $((300 * SCALE)) no Klar
click_in ABOUT Klar
sleep 0.5
running "closing About"
click_in MAIN butAvsluta
find_window FAREWELL || fail "no farewell window after the exit button"
flood FAREWELL $((600 * SCALE)) no Stäng
running "the end of the flood"
stop_program
echo "e2e_flood passed"
