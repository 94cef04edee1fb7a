#!/usr/bin/env bash
# Click storms on the real program under a real X server: clicks that arrive while the die
# rolls or a piece walks wait in the queue until the animation is over, and must then find
# nothing to do; clicks on the main window while a modal window is open must change nothing.
# The die is the real one (random), so the script plays turns until a piece is out.
# Usage: e2e_storm.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
BIN=$(readlink -f "$1")
SRC_RUN=$(readlink -f "$2")
make_workdir purvane-storm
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
    echo $((MX + 190 + $(record "$q") + 13)) $((MY + 36 + $(record $((q + 57))) + 13))
}

cd "$WORK"
"$BIN" >"$WORK/out.log" 2>&1 &
PID=$!
START=$(window_named '^Purvane$' 188x305) || fail "no new-game window"
read -r SX SY < <(origin "$START")
click_at $((SX + 95)) $((SY + 274))  # "Starta"
MAIN=$(window_named '^Purvane$' 570x416) || fail "Starta did not show the main window"
read -r MX MY < <(origin "$MAIN")
sleep 0.5

# Side panel at (2, 36) of the client area: the die's row 128..178, its left edge 30..112;
# the message area at (28, 204), 131 x 101.
DIE_Y=$((MY + 36 + 153))
messages() { crop "$1" "$2" 131 101 $((MX + 30)) $((MY + 240)); }
board() { crop "$1" "$2" 378 378 $((MX + 190)) $((MY + 36)); }
main_window() { crop "$1" "$2" 570 416 "$MX" "$MY"; }
load_faces "$HERE/../assets"
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort | tr '\n' ' '; }
# The yellow move-out label "Flytta ut 1 pjäs" at (22, 324) of the side panel.
move_out_shown() { near "$(pixel "$1" $((MX + 2 + 22 + 6)) $((MY + 36 + 324 + 8)))" 255 255 0 40; }
MOVE_OUT="$((MX + 2 + 22 + 71)) $((MY + 36 + 324 + 8))"
NEXT="$((MX + 2 + 38 + 56)) $((MY + 36 + 328 + 13))"  # "Nästa spelare"

# ---- 50 clicks on the die during one roll.
park_pointer
shot "$WORK/before.png"
die_row "$WORK/before.png" "$WORK/row0.png"
messages "$WORK/before.png" "$WORK/msg0.png"
xdotool mousemove $((MX + 2 + 30 + 25)) "$DIE_Y" click 1
sleep 0.1
# Spread along the whole row, so that some land where the die will stand when they are read.
storm=()
for i in $(seq 0 49); do storm+=(mousemove $((MX + 2 + 32 + i * 13 / 5)) "$DIE_Y" click 1); done
xdotool "${storm[@]}"
sleep 1.5  # the roll lasts 1.2 s from the first click
park_pointer
shot "$WORK/rolled.png"
die_row "$WORK/rolled.png" "$WORK/row1.png"
messages "$WORK/rolled.png" "$WORK/msg1.png"
[ "$(differ "$WORK/msg0.png" "$WORK/msg1.png")" != 0 ] || fail "the die did not roll"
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
        sleep 1.5
        park_pointer
    fi
    rolled=0
    shot "$WORK/turn.png"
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
        sleep $((face / 5 + 1))
        park_pointer
        shot "$WORK/walked.png"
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
        # shellcheck disable=SC2086
        click_at $MOVE_OUT
        sleep $((face / 5 + 1))
        square[$player]=$face
        if [ "$face" != 6 ]; then
            # shellcheck disable=SC2086
            click_at $NEXT
            player=$((3 - player))
        fi
    else
        # shellcheck disable=SC2086
        click_at $NEXT
        player=$((3 - player))
    fi
    sleep 0.3
done
[ "$walk_done" = 1 ] || fail "no piece came out in 80 turns"
kill -0 "$PID" || fail "the program ended"

# ---- A modal window: clicks on every control of the main window change nothing behind it.
park_pointer
sleep 0.3
shot "$WORK/m0.png"
main_window "$WORK/m0.png" "$WORK/main0.png"
click_at $((MX + 88)) $((MY + 20))  # the About picture button of the title strip
ABOUT=$(window_named '^Om\.\.\.$' 188x378) || fail "the About window did not open"
# Out of the way, so that every control of the main window can be clicked.
xdotool windowmove "$ABOUT" 810 100
sleep 0.3
park_pointer
sleep 0.3
shot "$WORK/m1.png"
main_window "$WORK/m1.png" "$WORK/main1.png"
read -r AX AY < <(origin "$ABOUT")
crop "$WORK/m1.png" "$WORK/about1.png" 188 378 "$AX" "$AY"
windows=$(visible_windows)
targets=(
    34 18  88 20  532 18  554 19            # File, About, minimise and exit picture buttons
    $((2 + 30 + 25)) 189  $((2 + 100)) 189  # the die, at both ends of its row
    95 368  95 388  96 377                  # the two move-out labels and "Nästa spelare"
    300 18                                  # the title strip
)
# Every nest place and the first squares of each player, where the pieces stand.
for xy in "36 34" "78 34" "36 78" "78 78" "274 34" "316 34" "274 80" "316 80" \
          "274 272" "316 272" "274 316" "316 316" "36 274" "78 274" "36 316" "78 316"; do
    read -r x y <<<"$xy"
    targets+=($((190 + x + 13)) $((36 + y + 13)))
done
for p in 1 2 3 4; do
    for s in 1 2 3 4 5 6 7 8 9 10 11 12; do
        read -r x y < <(square_xy "$p" "$s")
        targets+=($((x - MX)) $((y - MY)))
    done
done
storm=()
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    storm+=(mousemove $((MX + targets[i])) $((MY + targets[i + 1])) click 1)
done
xdotool "${storm[@]}"
# A drag on the title strip, which would move the window.
xdotool mousemove $((MX + 300)) $((MY + 18)) mousedown 1 mousemove $((MX + 350)) $((MY + 60)) mouseup 1
sleep 1.5
park_pointer
sleep 0.3
shot "$WORK/m2.png"
main_window "$WORK/m2.png" "$WORK/main2.png"
crop "$WORK/m2.png" "$WORK/about2.png" 188 378 "$AX" "$AY"
diff=$(differ "$WORK/main1.png" "$WORK/main2.png")
[ "$diff" = 0 ] || fail "clicks on the main window under the About window changed it ($diff pixels)"
[ "$(origin "$MAIN")" = "$MX $MY" ] || fail "the main window moved under the About window"
[ "$(differ "$WORK/about1.png" "$WORK/about2.png")" = 0 ] || fail "the About window changed"
[ "$(visible_windows)" = "$windows" ] || fail "a window opened or closed under the About window"
kill -0 "$PID" || fail "the program ended"
echo "$(( ${#targets[@]} / 2 )) clicks on the main window under the About window: nothing changed"

# Closed by its button, the About window leaves the main window as it was before it opened.
click_at $((AX + 56 + 35)) $((AY + 320 + 16))  # "Klar"
for _ in $(seq 1 50); do
    [ -z "$(xdotool search --onlyvisible --name '^Om\.\.\.$' 2>/dev/null || true)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Om\.\.\.$' 2>/dev/null || true)" ] ||
    fail "a click on Klar did not close the About window (does the main window still hold the mouse capture?)"
park_pointer
sleep 0.5
shot "$WORK/m3.png"
main_window "$WORK/m3.png" "$WORK/main3.png"
diff=$(differ "$WORK/main0.png" "$WORK/main3.png")
[ "$diff" = 0 ] || fail "the main window differs after the About window closed ($diff pixels)"
kill -0 "$PID" || fail "the program ended"
echo "e2e_storm passed"
