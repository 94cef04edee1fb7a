#!/usr/bin/env bash
# Click storms on the real program under a real X server: clicks that arrive while the die
# rolls or a piece walks wait in the queue until the animation is over, and must then find
# nothing to do; clicks on the main window while a modal window is open must change nothing.
# The die is the real one (random), so the script plays turns until a piece is out.
# Usage: e2e_storm.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-storm "$1" "$2"
PZN="$WORK/pzn.dat"

# Record n of the positions file: its text, a whole number in the real file.
record() {
    local len
    len=$(od -An -tu2 -j $((($1 - 1) * 128)) -N2 "$PZN" | tr -d ' ')
    dd if="$PZN" bs=1 skip=$((($1 - 1) * 128 + 2)) count="$len" 2>/dev/null
}
# The screen point at the centre of player p's ring square s (1 to 40).
square_xy() {
    local q=$(((($2 - 1 + 10 * ($1 - 1)) % 40) + 1))
    at MAIN Picture1 $(($(record "$q") + 13)) $(($(record $((q + 57))) + 13))
}

run_game
press_start
read -r _ DIE_Y < <(at MAIN Tärning)
load_faces "$HERE/../assets"
# The yellow move-out label "Flytta ut 1 pjäs".
move_out_shown() { near "$(pixel_in "$1" MAIN butEn_pjäs 6 8)" 255 255 0 40; }

# ---- 50 clicks on the die during one roll.
park_pointer
settle main_window "$WORK/before.png" "the main window before the first roll"
die_row "$WORK/before.png" "$WORK/row0.png"
message "$WORK/before.png" "$WORK/msg0.png"
click_in MAIN Tärning
sleep 0.1
# Spread along the whole row, so that some land where the die will stand when they are read.
storm=()
for i in $(seq 0 49); do
    read -r x _ < <(at MAIN Tärning_row $((i * 13 / 5)) 0)
    storm+=(mousemove "$x" "$DIE_Y" click 1)
done
xdotool "${storm[@]}"
park_pointer
# The roll's message shows when the roll has ended, however long a loaded machine makes it.
await_cut message "$WORK/msg0.png" "$WORK/rolled.png" "the roll's message"
die_row "$WORK/rolled.png" "$WORK/row1.png"
# A second roll would move the die for the next 1.2 s.
stays_still 8 die_row "$WORK/row1.png" "the clicks made during the roll rolled the die again"
kill -0 "$PID" || fail "the program ended"
echo "50 clicks during a roll: one roll"

# ---- Play turns until a player has a piece out, then storm that piece's walk. Two players;
# each player's out piece is tracked by its square.
declare -A square=()
player=1
rolled=1  # the storm's roll counts as player 1's first
walk_done=0
die_x=0
for _ in $(seq 1 80); do
    if [ "$rolled" = 0 ]; then
        click_at "$die_x" "$DIE_Y"  # the die stays where its last roll left it
        park_pointer
        sleep 1.2  # no roll ends sooner
    fi
    rolled=0
    settle main_window "$WORK/turn.png" "the main window after a roll"
    read -r face die_x < <(die_face "$WORK/turn.png")
    [ "$face" -ge 1 ] || fail "no die face found"
    if [ -n "${square[$player]:-}" ]; then
        from=${square[$player]}
        to=$((from + face))
        read -r FX FY < <(square_xy "$player" "$from")
        # The click that starts the walk, then 20 clicks on the piece where it stands at each
        # moment of its walk (200 ms a step), the last ones where it will stop.
        xdotool mousemove "$FX" "$FY" click 1
        storm=()
        for i in $(seq 0 19); do
            s=$((from + 1 + i * face / 20))
            read -r x y < <(square_xy "$player" "$s")
            storm+=(mousemove "$x" "$y" click 1 sleep "0.0$((face))")
        done
        xdotool "${storm[@]}"
        park_pointer
        settle board "$WORK/walked.png" "the board during a walk of $face"
        board "$WORK/walked.png" "$WORK/board1.png"
        read -r TX TY < <(square_xy "$player" "$to")
        colour=$(pixel "$WORK/walked.png" $((TX - 1)) $((TY - 1)))
        if [ "$player" = 1 ]; then want="238 43 29"; else want="60 43 207"; fi
        # shellcheck disable=SC2086
        near "$colour" $want 40 || fail "player $player's piece is not on square $to after a walk of $face: $colour"
        stays_still 8 board "$WORK/board1.png" "the clicks made during the walk moved a piece again"
        echo "20 clicks during a walk of $face from square $from: one walk, to square $to"
        walk_done=1
        break
    elif move_out_shown "$WORK/turn.png"; then
        click_in MAIN butEn_pjäs
        park_pointer
        settle main_window "$WORK/out.png" "the main window after a piece came out"
        square[$player]=$face
        if [ "$face" != 6 ]; then
            click_in MAIN butNästa
            player=$((3 - player))
        fi
    else
        click_in MAIN butNästa
        player=$((3 - player))
    fi
    sleep 0.3
done
[ "$walk_done" = 1 ] || fail "no piece came out in 80 turns"
kill -0 "$PID" || fail "the program ended"

# ---- A modal window: clicks on every control of the main window change nothing behind it.
park_pointer
settle main_window "$WORK/m0.png" "the main window"
main_window "$WORK/m0.png" "$WORK/main0.png"
click_in MAIN mnuOm
find_window ABOUT || fail "the About window did not open"
# Out of the way, so that every control of the main window can be clicked.
xdotool windowmove "$ABOUT" 810 100
park_pointer
for _ in $(seq 1 50); do [ "$(origin "$ABOUT")" = "810 100" ] && break; sleep 0.1; done
locate ABOUT
whole_screen() { cp "$1" "$2"; }
settle whole_screen "$WORK/m1.png" "the screen with the About window open"
main_window "$WORK/m1.png" "$WORK/main1.png"
about_window() { crop_window "$1" "$2" ABOUT; }
about_window "$WORK/m1.png" "$WORK/about1.png"
windows=$(visible_windows)
# The picture buttons, the die at both ends of its row, the move-out labels, "Nästa
# spelare" and the title strip; every nest place and the first squares of each player,
# where the pieces stand.
targets=()
for c in mnuArkiv mnuOm butMini butAvsluta Tärning butEn_pjäs butTvå_pjäser butNästa Namnlist; do
    targets+=("$(at MAIN "$c")")
done
targets+=("$(at MAIN Tärning_row 107 25)")  # the die's centre at the row's right end
for xy in "${NEST_PLACES[@]}"; do
    read -r x y <<<"$xy"
    targets+=("$(at MAIN Picture1 $((x + 13)) $((y + 13)))")
done
for p in 1 2 3 4; do
    for s in 1 2 3 4 5 6 7 8 9 10 11 12; do
        targets+=("$(square_xy "$p" "$s")")
    done
done
storm=()
for xy in "${targets[@]}"; do
    read -r x y <<<"$xy"
    storm+=(mousemove "$x" "$y" click 1)
done
xdotool "${storm[@]}"
# A drag on the title strip, which would move the window.
read -r x y < <(at MAIN Namnlist 298 16)
xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + 50)) $((y + 42)) mouseup 1
sleep 1.5
park_pointer
sleep 0.3
shot "$WORK/m2.png"
main_window "$WORK/m2.png" "$WORK/main2.png"
about_window "$WORK/m2.png" "$WORK/about2.png"
diff=$(differ "$WORK/main1.png" "$WORK/main2.png")
[ "$diff" = 0 ] || fail "clicks on the main window under the About window changed it ($diff pixels)"
[ "$(origin "$MAIN")" = "${AT[MAIN]}" ] || fail "the main window moved under the About window"
[ "$(differ "$WORK/about1.png" "$WORK/about2.png")" = 0 ] || fail "the About window changed"
[ "$(visible_windows)" = "$windows" ] || fail "a window opened or closed under the About window"
kill -0 "$PID" || fail "the program ended"
echo "${#targets[@]} clicks on the main window under the About window: nothing changed"

# Closed by its button, the About window leaves the main window as it was before it opened.
click_in ABOUT Klar
for _ in $(seq 1 50); do
    [ -z "$(xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" 2>/dev/null || true)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" 2>/dev/null || true)" ] ||
    fail "a click on Klar did not close the About window (does the main window still hold the mouse capture?)"
park_pointer
await_cut main_window "$WORK/main0.png" "$WORK/m3.png" "the main window after the About window closed" same
kill -0 "$PID" || fail "the program ended"
echo "e2e_storm passed"
