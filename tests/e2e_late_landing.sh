#!/usr/bin/env bash
# A click on the square where a walk will end, made during the walk, on the real program:
# the piece that arrives there after the click must not take it. Were it taken, the piece
# would find its own piece within the roll ahead and say "Du kan inte flytta pjäsen ...".
# Two ways to that, on the real die: a 6 brings piece A out to square 6 and another 6 brings
# two out to square 1 (A is in their way); or A goes on from 6 to 7..11 with the extra roll,
# and the mover's next 6 brings one out to square 6 (A is in its way). One pass of either.
# Usage: e2e_late_landing.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-landing "$1" "$2"
load_faces "$HERE/../assets"

# Player 1's ring, board pixels of the piece's corner (tools/board_places.h).
RING=("14 176" "14 142" "46 142" "78 142" "110 142" "142 142" "142 112" "142 80" "142 48" "142 16"
    "176 16" "210 16" "210 48" "210 80" "210 112" "210 142" "242 142" "274 142" "306 142" "338 142"
    "338 176" "338 210" "306 210" "274 210" "242 210" "210 210" "210 240" "210 272" "210 304" "210 336"
    "176 336" "142 336" "142 304" "142 272" "142 240" "142 210" "110 210" "78 210" "46 210" "14 210")
square() {  # square PLAYER N: the screen point at the middle of that player's square N
    local l t
    read -r l t <<<"${RING[$(((10 * ($1 - 1) + $2 - 1) % 40))]}"
    at MAIN Picture1 $((l + 13)) $((t + 13))
}


start_game() {
    run_game
    press_start
    sleep 0.5
    read -r DIE_X DIE_Y < <(at MAIN Tärning)
    PLAYER=1
}
roll() {  # sets FACE
    xdotool mousemove "$DIE_X" "$DIE_Y" click 1
    park_pointer
    sleep 1.2 # no roll ends sooner
    settle main_window "$WORK/roll.png" "the main window after a roll"
    read -r FACE DIE_X < <(die_face "$WORK/roll.png")
}
hand_on() {
    click_in MAIN butNästa
    sleep 0.3
    PLAYER=$((3 - PLAYER))
}
# Clicks LABEL, and SECS later the middle of the player's square N; the message afterwards
# must be picture $4.
click_landing() {  # click_landing LABEL SECS N EXPECTED
    local x y
    read -r x y < <(square "$PLAYER" "$3")
    point_to MAIN "$1"
    xdotool click 1 sleep "$2" mousemove "$x" "$y" click 1
    park_pointer
    settle main_window "$WORK/after.png" "the main window after the walk to square $3"
    message "$WORK/after.png" "$WORK/said.png"
    [ "$(differ "$WORK/said.png" "$4")" = 0 ] || fail "the piece that arrived on square $3 took a click made before it came"
    kill -0 "$PID" || fail "the program ended"
}

# One game: true when it came to a pass.
try_game() {
    start_game
    # The first 1 or 6 with every piece in the nest, by either player.
    for _ in $(seq 1 30); do
        roll
        [ "$FACE" = 6 ] && break
        [ "$FACE" = 1 ] && return 1
        hand_on
    done
    [ "$FACE" = 6 ] || return 1
    click_in MAIN butEn_pjäs # A walks out to square 6
    park_pointer
    settle main_window "$WORK/again.png" "the main window after a piece came out"
    message "$WORK/again.png" "$WORK/again_said.png" # "Eftersom du slog 6 får du slå igen!"
    roll
    if [ "$FACE" = 6 ]; then
        shot "$WORK/before.png"
        message "$WORK/before.png" "$WORK/six_said.png"
        click_landing butTvå_pjäser 0.1 1 "$WORK/six_said.png"
        next_shown "$WORK/after.png" || fail "after two pieces out no \"Nästa spelare\""
        echo "player $PLAYER: two pieces out to square 1 with A on 6, the click on square 1 not theirs"
        return 0
    fi
    read -r x y < <(square "$PLAYER" 6)
    click_at "$x" "$y" # A goes on to 6 + FACE
    park_pointer
    settle main_window "$WORK/walked.png" "the main window after a walk"
    hand_on
    roll
    [ "$FACE" = 1 ] || [ "$FACE" = 6 ] && return 1 # the other player would move out
    hand_on
    roll
    [ "$FACE" = 6 ] || return 1
    click_landing butEn_pjäs 0.4 6 "$WORK/again_said.png"
    echo "player $PLAYER: one piece out to square 6 with A ahead, the click on square 6 not its"
}

passes=0
for _ in $(seq 1 60); do
    if try_game; then passes=$((passes + 1)); fi
    stop_program
    [ "$passes" -ge 1 ] && break
done
[ "$passes" -ge 1 ] || fail "no pass in 60 games"
echo "e2e_late_landing passed: $passes passes"
