#!/usr/bin/env bash
# End to end on a real X server with no window manager: the farewell window's border shows
# the resize pointer of each edge and corner; a middle-click pastes into its text, ten
# times with no owner of the selection and ten times a selection made in the text, and the
# program runs on; keypad Enter on "Stäng" then ends it with status 0.
# Usage: e2e_farewell_input.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-e2e-farewell "$1" "$2"
PROBE=$(dirname "$BIN")/x_probe
[ -x "$PROBE" ] || fail "no $PROBE (libxfixes-dev missing when it was built?)"
running() { kill -0 "$PID" 2>/dev/null || { wait "$PID" || true; fail "the program ended ($1)"; }; }

run_game
press_start
sleep 0.3
click_in MAIN butAvsluta
find_window FAREWELL || fail "no farewell window after the exit button"
read -r FX FY <<<"${AT[FAREWELL]}"
read -r W H <<<"${WINDOW_SIZE[FAREWELL]/x/ }"

# ---- The pointer over each edge and corner, and over the client area. The first move
# after the exit button reaches that button, which holds the capture until the pointer leaves.
xdotool mousemove $((FX + 100)) $((FY + 30))
sleep 0.2
cursor_at() {  # cursor_at DX DY: the cursor's name with the pointer there
    xdotool mousemove $((FX + $1)) $((FY + $2))
    sleep 0.2
    "$PROBE" cursor
}
# With a cursor theme the cursors have names; without one, only pictures, and then each
# edge must show the same picture as its opposite, and the four kinds must differ.
declare -A SEEN=()
expect_cursor() {  # expect_cursor DX DY WHERE KIND NAME...: one of the names, as themes differ
    local got n
    got=$(cursor_at "$1" "$2")
    if [[ "$got" == image:* ]]; then
        [ -z "${SEEN[$4]:-}" ] || [ "${SEEN[$4]}" = "$got" ] || fail "the pointer over the $3 differs from its opposite's"
        SEEN[$4]=$got
        return 0
    fi
    for n in "${@:5}"; do [ "$got" = "$n" ] && return 0; done
    fail "the pointer over the $3 is '$got', not ${*:5}"
}
HOR=(size_hor ew-resize sb_h_double_arrow h_double_arrow)
VER=(size_ver ns-resize sb_v_double_arrow v_double_arrow)
FDIAG=(size_fdiag nwse-resize bd_double_arrow top_left_corner bottom_right_corner)
BDIAG=(size_bdiag nesw-resize fd_double_arrow top_right_corner bottom_left_corner)
expect_cursor $((W - 2)) $((H / 2)) "right edge" hor "${HOR[@]}"
expect_cursor 1 $((H / 2)) "left edge" hor "${HOR[@]}"
expect_cursor $((W / 2)) 1 "top edge" ver "${VER[@]}"
expect_cursor $((W / 2)) $((H - 2)) "bottom edge" ver "${VER[@]}"
expect_cursor 1 1 "top-left corner" fdiag "${FDIAG[@]}"
expect_cursor $((W - 2)) $((H - 2)) "bottom-right corner" fdiag "${FDIAG[@]}"
expect_cursor $((W - 2)) 1 "top-right corner" bdiag "${BDIAG[@]}"
expect_cursor 1 $((H - 2)) "bottom-left corner" bdiag "${BDIAG[@]}"
expect_cursor 100 20 "window's client area" arrow left_ptr default arrow
if [ "${#SEEN[@]}" -gt 0 ]; then
    [ "$(printf '%s\n' "${SEEN[@]}" | sort -u | wc -l)" = 5 ] ||
        fail "with no cursor theme, the resize pointers are not four kinds apart from the arrow"
fi
echo "resize pointers: each edge and corner"

# ---- Middle-click pastes. With no owner of the selection X brings a paste of no formats.
text_box() { crop_in "$1" "$2" FAREWELL Text; }
read -r TX TY < <(at FAREWELL Text 6 6)
for i in $(seq 1 10); do
    "$PROBE" unselect
    xdotool mousemove $((TX + 40)) $((TY + 60)) click 2
    sleep 0.2
    running "middle-click $i with no selection"
done
echo "middle-click with no selection: 10 of 10 running"
park_pointer
sleep 0.2
shot "$WORK/p0.png"
text_box "$WORK/p0.png" "$WORK/t0.png"
for i in $(seq 1 10); do
    # A quick drag, as one xdotool command: a word or two of the first line.
    xdotool mousemove "$TX" "$TY" mousedown 1 mousemove $((TX + 30)) "$TY" mousemove $((TX + 70)) $((TY + 2)) mouseup 1
    sleep 0.2
    xdotool mousemove $((TX + 20 + 10 * i)) $((TY + 80)) click 2
    sleep 0.2
    running "middle-click paste $i of a selection"
done
park_pointer
sleep 0.2
shot "$WORK/p1.png"
text_box "$WORK/p1.png" "$WORK/t1.png"
[ "$(differ "$WORK/t0.png" "$WORK/t1.png")" -gt 100 ] || fail "no middle-click pasted the selection into the text"
echo "middle-click paste of a selection: 10 of 10 running"

# ---- Keypad Enter on "Stäng": Tab from the text, then the keypad's Enter ends the program.
click_in FAREWELL Text 6 6
sleep 0.2
xdotool key Tab
sleep 0.2
running "Tab"
xdotool key KP_Enter
wait_exit "$PID" 50 || fail "keypad Enter on Stäng did not end the program"
PID=
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after keypad Enter on Stäng"
echo "e2e_farewell_input passed"
