#!/usr/bin/env bash
# A double click on a move-out label on the real program: the second click, made while the
# piece walks, finds the label gone and must not reach "Nästa spelare", which shows there
# after the walk. After a 1 on "Flytta ut 1 pjäs", after a 6 on "Flytta ut 2 pjäser". The
# die is the real one: the script rolls until it shows the face it needs, while every piece
# of the player still stands in the nest, and starts the program again when a wrong 1 or 6
# comes up.
# Usage: e2e_late_clicks.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
BIN=$(readlink -f "$1")
SRC_RUN=$(readlink -f "$2")
make_workdir purvane-late
load_faces "$HERE/../assets"
cd "$WORK"

# Side panel at (2, 36): "Nästa spelare" at (38, 328) in its face colour, the move-out
# labels at (22, 324) and (22, 344), the turn's piece at (142, 86).
next_shown() { near "$(pixel "$1" $((MX + 2 + 38 + 8)) $((MY + 36 + 328 + 13)))" 255 224 192 12; }
turn_piece() { crop "$1" "$2" 26 26 $((MX + 2 + 142)) $((MY + 36 + 86)); }

start_game() {
    "$BIN" >"$WORK/out.log" 2>&1 &
    PID=$!
    START=$(window_named '^Purvane$' 188x305) || fail "no new-game window"
    read -r SX SY < <(origin "$START")
    click_at $((SX + 95)) $((SY + 274))  # "Starta"
    MAIN=$(window_named '^Purvane$' 570x416) || fail "Starta did not show the main window"
    read -r MX MY < <(origin "$MAIN")
    NEXT="$((MX + 2 + 38 + 56)) $((MY + 36 + 328 + 13))"
    sleep 0.5
}
stop_game() { kill "$PID"; wait "$PID" 2>/dev/null || true; PID=; }

# Rolls until face $1 with every piece in the nest; fails after 40 rolls, returns 1 when the
# other of 1 and 6 came up first (its move-out labels then stand in the way).
roll_until() {
    local die_x=$((MX + 2 + 30 + 25)) face
    for _ in $(seq 1 40); do
        click_at "$die_x" $((MY + 36 + 153))
        sleep 1.5
        park_pointer
        shot "$WORK/roll.png"
        read -r face die_x < <(die_face "$WORK/roll.png")
        [ "$face" = "$1" ] && return 0
        [ "$face" = 1 ] || [ "$face" = 6 ] && return 1
        next_shown "$WORK/roll.png" || fail "a $face with all pieces in the nest did not end the move"
        xdotool mousemove $NEXT click 1
        sleep 0.3
    done
    fail "no $1 in 40 rolls"
}

double_click_move_out() {  # double_click_move_out FACE LABEL_TOP
    shot "$WORK/before.png"
    turn_piece "$WORK/before.png" "$WORK/turn0.png"
    xdotool mousemove $((MX + 2 + 22 + 71)) $((MY + 36 + $2 + 8)) click --repeat 2 --delay 60 1
    sleep 1.5
    park_pointer
    shot "$WORK/after.png"
    next_shown "$WORK/after.png" || fail "after a $1 the second click passed the turn: no \"Nästa spelare\""
    turn_piece "$WORK/after.png" "$WORK/turn1.png"
    [ "$(differ "$WORK/turn0.png" "$WORK/turn1.png")" = 0 ] || fail "after a $1 the turn went to the next player"
    kill -0 "$PID" || fail "the program ended"
    echo "double click after a $1: \"Nästa spelare\" showing, the same player's turn"
}

for face_top in "1 324" "6 344"; do
    read -r face top <<<"$face_top"
    for attempt in $(seq 1 12); do
        start_game
        if roll_until "$face"; then
            double_click_move_out "$face" "$top"
            stop_game
            continue 2
        fi
        stop_game
    done
    fail "no $face came up before the other special face in 12 games"
done
echo "e2e_late_clicks passed"
