#!/usr/bin/env bash
# A double click on a move-out label on the real program: the second click, made while the
# piece walks, finds the label gone and must not reach "Nästa spelare", which shows there
# after the walk. After a 1 on "Flytta ut 1 pjäs", after a 6 on "Flytta ut 2 pjäser". The
# die is the real one: the script rolls until it shows the face it needs, while every piece
# of the player still stands in the nest, and starts the program again when a wrong 1 or 6
# comes up (20 games at most per face: the first special face is the wanted one in half of them).
# Usage: e2e_late_clicks.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-late "$1" "$2"
load_faces "$HERE/../assets"

start_game() {
    run_game
    press_start
    sleep 0.5
}

# Rolls until face $1 with every piece in the nest; fails after 40 rolls, returns 1 when the
# other of 1 and 6 came up first (its move-out labels then stand in the way).
roll_until() {
    local die_x die_y face
    read -r die_x die_y < <(at MAIN Tärning)
    for _ in $(seq 1 40); do
        click_at "$die_x" "$die_y"
        sleep 1.5
        park_pointer
        shot "$WORK/roll.png"
        read -r face die_x < <(die_face "$WORK/roll.png")
        [ "$face" = "$1" ] && return 0
        [ "$face" = 1 ] || [ "$face" = 6 ] && return 1
        next_shown "$WORK/roll.png" || fail "a $face with all pieces in the nest did not end the move"
        click_in MAIN butNästa
        sleep 0.3
    done
    fail "no $1 in 40 rolls"
}

double_click_move_out() {  # double_click_move_out FACE LABEL
    shot "$WORK/before.png"
    turn_piece "$WORK/before.png" "$WORK/turn0.png"
    point_to MAIN "$2"
    xdotool click --repeat 2 --delay 60 1
    sleep 1.5
    park_pointer
    shot "$WORK/after.png"
    next_shown "$WORK/after.png" || fail "after a $1 the second click passed the turn: no \"Nästa spelare\""
    turn_piece "$WORK/after.png" "$WORK/turn1.png"
    [ "$(differ "$WORK/turn0.png" "$WORK/turn1.png")" = 0 ] || fail "after a $1 the turn went to the next player"
    kill -0 "$PID" || fail "the program ended"
    echo "double click after a $1: \"Nästa spelare\" showing, the same player's turn"
}

for face_label in "1 butEn_pjäs" "6 butTvå_pjäser"; do
    read -r face label <<<"$face_label"
    for _ in $(seq 1 20); do
        start_game
        if roll_until "$face"; then
            double_click_move_out "$face" "$label"
            stop_program
            continue 2
        fi
        stop_program
    done
    fail "no $face came up before the other special face in 20 games"
done
echo "e2e_late_clicks passed"
