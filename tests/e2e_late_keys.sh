#!/usr/bin/env bash
# Return and Space typed while the real program blocks. Typed 0.5 s into a roll, or 80 ms
# into the walk after "Flytta ut 1 pjäs", the key must leave the turn with the player who
# rolled and that roll's message showing: "Nästa spelare", which gets the focus only when the
# move ends, must not take it. Ten rolls with each key and ten walks, on the real die: a roll
# of 2 to 5 hands on by a click, a 1 or a 6 leads to the walk and a new game.
# Usage: e2e_late_keys.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-keys "$1" "$2"
load_faces "$HERE/../assets"


start_game() {
    run_game
    press_start
    park_pointer
    settle main_window "$WORK/start.png" "the main window at the start"
    message "$WORK/start.png" "$WORK/prompt.png"
    read -r DIE_X DIE_Y < <(at MAIN Tärning)
}

declare -A COUNT=([Return]=0 [Space]=0 [walk]=0)
declare -A SAID=()  # the message of each face of a roll with all pieces in the nest

# Rolls with KEY typed 0.5 s in; sets FACE.
key_during_roll() {
    shot "$WORK/before.png"
    turn_piece "$WORK/before.png" "$WORK/turn0.png"
    local key=Return
    [ "$1" = Space ] && key=space
    xdotool mousemove "$DIE_X" "$DIE_Y" click 1 sleep 0.5 key "$key"
    park_pointer
    sleep 1.2 # no roll ends sooner
    settle main_window "$WORK/after.png" "the main window after a roll"
    read -r FACE DIE_X < <(die_face "$WORK/after.png")
    turn_piece "$WORK/after.png" "$WORK/turn1.png"
    message "$WORK/after.png" "$WORK/said.png"
    same "$WORK/turn0.png" "$WORK/turn1.png" || fail "$1 during a roll of $FACE: the turn went to the next player"
    ! same "$WORK/said.png" "$WORK/prompt.png" || fail "$1 during a roll of $FACE: the prompt shows, not the roll's message"
    if [ -n "${SAID[$FACE]:-}" ]; then
        same "$WORK/said.png" "${SAID[$FACE]}" || fail "$1 during a roll of $FACE: another message than that roll's"
    else
        SAID[$FACE]=$WORK/ref$FACE.png
        cp "$WORK/said.png" "${SAID[$FACE]}"
    fi
    case "$FACE" in
    1 | 6) ! next_shown "$WORK/after.png" || fail "$1 during a roll of $FACE: \"Nästa spelare\" shows" ;;
    *) next_shown "$WORK/after.png" || fail "$1 during a roll of $FACE: no \"Nästa spelare\"" ;;
    esac
    COUNT[$1]=$((COUNT[$1] + 1))
    echo "$1 during a roll of $FACE: the same player's turn, the roll's message"
}

# After a 1 or a 6: "Flytta ut 1 pjäs" and Return 80 ms into the walk.
return_during_walk() {
    shot "$WORK/before.png"
    message "$WORK/before.png" "$WORK/said0.png"
    point_to MAIN butEn_pjäs
    xdotool click 1 sleep 0.08 key Return
    park_pointer
    settle main_window "$WORK/after.png" "the main window after a walk"
    turn_piece "$WORK/after.png" "$WORK/turn1.png"
    message "$WORK/after.png" "$WORK/said1.png"
    same "$WORK/turn0.png" "$WORK/turn1.png" || fail "Return during the walk after a $FACE: the turn went to the next player"
    if [ "$FACE" = 1 ]; then
        # The move ends here: "Nästa spelare" shows, and the roll's message stays.
        next_shown "$WORK/after.png" || fail "Return during the walk after a 1: no \"Nästa spelare\""
        same "$WORK/said0.png" "$WORK/said1.png" || fail "Return during the walk after a 1: the roll's message is gone"
    else
        ! next_shown "$WORK/after.png" || fail "Return during the walk after a 6: \"Nästa spelare\" shows"
        ! same "$WORK/said1.png" "$WORK/prompt.png" || fail "Return during the walk after a 6: the prompt shows"
    fi
    COUNT[walk]=$((COUNT[walk] + 1))
    echo "Return during the walk after a $FACE: the same player's turn"
}

enough() { [ "${COUNT[Return]}" -ge 10 ] && [ "${COUNT[Space]}" -ge 10 ] && [ "${COUNT[walk]}" -ge 10 ]; }

start_game
for n in $(seq 1 120); do
    enough && break
    if [ "${COUNT[Return]}" -lt 10 ] && { [ $((n % 2)) = 0 ] || [ "${COUNT[Space]}" -ge 10 ]; }; then
        key_during_roll Return
    elif [ "${COUNT[Space]}" -lt 10 ]; then
        key_during_roll Space
    else
        key_during_roll Return
    fi
    case "$FACE" in
    1 | 6)
        [ "${COUNT[walk]}" -lt 10 ] && return_during_walk
        stop_program
        start_game
        ;;
    *)
        turn_piece "$WORK/after.png" "$WORK/turn_was.png"
        click_in MAIN butNästa
        park_pointer
        await_cut turn_piece "$WORK/turn_was.png" "$WORK/handed.png" "the turn after \"Nästa spelare\""
        ;;
    esac
    kill -0 "$PID" || fail "the program ended"
done
enough || fail "too few rolls: ${COUNT[Return]} with Return, ${COUNT[Space]} with Space, ${COUNT[walk]} walks"
echo "e2e_late_keys passed: ${COUNT[Return]} rolls with Return, ${COUNT[Space]} with Space, ${COUNT[walk]} walks"
