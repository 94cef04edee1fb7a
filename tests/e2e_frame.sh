#!/usr/bin/env bash
# End to end on a real X server, with no window manager or under the one PURVANE_WM names:
# the main window's own title strip and frame. The pointer lights a picture button, a press
# on the strip drags the window until that button's release, the File button opens its menu
# at its bottom-left corner, "Avsluta" opens the farewell window and "Stäng" ends the process
# with status 0. Under a window manager also: the hints it reads, the About window minimised,
# its close box and "Klar", and a close of the main window from the desktop.
# Usage: [PURVANE_WM=openbox] e2e_frame.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-e2e "$1" "$2"
start_wm

# A mapped window whose top-left corner is at X Y (the pop-up menu has no name).
window_at() {
    xwininfo -root -children | awk -v want="+$1+$2" '{ n = split($0, f, " "); for (i = 1; i <= n; i++) if (f[i] == want) { print $1; exit } }'
}

run_game
press_start
sleep 0.3
locate MAIN

# The hints: moved, minimised (by its own button) and closed (from the desktop) only, a title
# and a border, no box.
hints=$(xprop -id "$MAIN" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
[ "$hints" = "0x3, 0x2c, 0xa, 0x0, 0x0" ] || fail "main window's Motif hints: $hints"
if [ -n "${PURVANE_WM:-}" ]; then
    actions=$(allowed "$MAIN")
    [[ "$actions" == *MINIMIZE* ]] || fail "$PURVANE_WM allows the main window no minimise: $actions"
    [[ "$actions" == *CLOSE* ]] || fail "$PURVANE_WM allows the main window no close: $actions"
    [[ "$actions" != *MAXIMIZE* ]] || fail "$PURVANE_WM allows the main window to maximise: $actions"
fi

# Hover: the exit button lights under the pointer; the board is away from every button. A
# compositing manager shows a change a little later: each look is polled, with a bound.
button_shows() {  # button_shows N CMP: the button's crop compared with the dark one, N tries
    local diff
    for _ in $(seq 1 "$1"); do
        shot "$WORK/s.png"
        crop_in "$WORK/s.png" "$WORK/b.png" MAIN butAvsluta
        diff=$(differ "$WORK/b0.png" "$WORK/b.png")
        if [ "$2" = lit ] && [ "$diff" != 0 ]; then return 0; fi
        if [ "$2" = dark ] && [ "$diff" = 0 ]; then return 0; fi
        sleep 0.1
    done
    return 1
}
point_to MAIN Picture1
sleep 0.2
shot "$WORK/s0.png"; crop_in "$WORK/s0.png" "$WORK/b0.png" MAIN butAvsluta
point_to MAIN butAvsluta
button_shows 30 lit || fail "the exit button did not light up under the pointer"
point_to MAIN Picture1
button_shows 30 dark || fail "the exit button stayed lit after the pointer left"
# ... and stays dark: no tip of the button it left shows over it later.
sleep 1
button_shows 1 dark || fail "the exit button lit again after the pointer left"
echo "hover lights and darkens the exit button"

# Drag by the strip, with the left and then with the right button.
for button in 1 3; do
    read -r X0 Y0 <<<"${AT[MAIN]}"
    read -r PX PY < <(at MAIN Namnlist 418 4)
    xdotool mousemove "$PX" "$PY"
    sleep 0.1
    xdotool mousedown "$button"
    sleep 0.1
    xdotool mousemove $((PX + 37)) $((PY + 23))
    sleep 0.2
    xdotool mouseup "$button"
    sleep 0.2
    # Released, the window no longer follows the pointer.
    xdotool mousemove $((PX + 137)) $((PY + 123))
    sleep 0.3
    locate MAIN
    read -r X1 Y1 <<<"${AT[MAIN]}"
    [ "$((X1 - X0))" = 37 ] && [ "$((Y1 - Y0))" = 23 ] ||
        fail "button $button: the window moved by ($((X1 - X0)), $((Y1 - Y0))), not (37, 23)"
done
echo "the strip drags the window"

if [ -n "${PURVANE_WM:-}" ]; then
    # Minimised by the window manager where it may be, the About window comes back at a
    # click on the main window that it blocks.
    click_in MAIN mnuOm
    find_window ABOUT || fail "no About window"
    sleep 0.3
    tool_window_actions "$ABOUT" About
    if [[ "$(allowed "$ABOUT")" == *MINIMIZE* ]]; then
        xdotool windowminimize "$ABOUT"
        for _ in $(seq 1 20); do [ "$(wm_state "$ABOUT")" = Iconic ] && break; sleep 0.1; done
        [ "$(wm_state "$ABOUT")" = Iconic ] || fail "the About window could not be minimised"
        if [ "$(wm_state "$MAIN")" = Normal ]; then
            click_in MAIN Picture1
            for _ in $(seq 1 10); do [ "$(wm_state "$ABOUT")" = Normal ] && break; sleep 0.1; done
            [ "$(wm_state "$ABOUT")" = Normal ] || fail "a click on the main window left the About window minimised"
            echo "a minimised About window comes back at a click on the main window"
        else
            # openbox takes a transient's owner down with it; the task bar's restore of the
            # main window brings both back.
            xdotool windowactivate "$MAIN"
            for _ in $(seq 1 30); do [ "$(wm_state "$ABOUT")$(wm_state "$MAIN")" = NormalNormal ] && break; sleep 0.1; done
            [ "$(wm_state "$ABOUT")$(wm_state "$MAIN")" = NormalNormal ] ||
                fail "restoring the main window left About $(wm_state "$ABOUT") and itself $(wm_state "$MAIN")"
            echo "the About window minimised takes the main window with it, and both come back"
        fi
    fi

    # The About window's close box, top right of its frame.
    sleep 0.3
    locate ABOUT
    read -r AX AY <<<"${AT[ABOUT]}"
    read -r _ R T _ < <(xprop -id "$ABOUT" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    xdotool mousemove $((AX + ${WINDOW_SIZE[ABOUT]%x*} + R - T / 2)) $((AY - T / 2)) click 1
    for _ in $(seq 1 20); do xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" >/dev/null 2>&1 || break; sleep 0.1; done
    if xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" >/dev/null 2>&1; then fail "the close box left the About window open"; fi
    echo "the About window's close box closes it"

    # The About window shown again closes with "Klar".
    click_in MAIN mnuOm
    find_window ABOUT || fail "the About window did not show again"
    sleep 0.3
    locate ABOUT
    click_in ABOUT Klar
    for _ in $(seq 1 20); do xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" >/dev/null 2>&1 || break; sleep 0.1; done
    if xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" >/dev/null 2>&1; then fail "Klar left the About window open"; fi
    echo "Klar closes the About window"

    # A close asked for from outside (wmctrl -c) opens the farewell window; closed the same
    # way, that window goes and the game runs on.
    wmctrl -i -c "$MAIN"
    find_window FAREWELL || fail "wmctrl -c on the main window brought no farewell window"
    kill -0 "$PID" || fail "the program ended on wmctrl -c"
    wmctrl -i -c "$FAREWELL"
    for _ in $(seq 1 20); do xdotool search --onlyvisible --name '' | grep -qx "$FAREWELL" || break; sleep 0.1; done
    if xdotool search --onlyvisible --name '' | grep -qx "$FAREWELL"; then fail "wmctrl -c left the farewell window open"; fi
    kill -0 "$PID" || fail "the program ended when its farewell window was closed"
    echo "wmctrl -c on the main window opens the farewell window, and on that window closes it"

    # Alt+F4 on the main window opens the farewell window too; the program runs on.
    xdotool windowactivate "$MAIN"
    sleep 0.3
    xdotool key alt+F4
    find_window FAREWELL || fail "Alt+F4 on the main window brought no farewell window"
    echo "Alt+F4 on the main window opens the farewell window"
    kill -0 "$PID" || fail "the program ended on Alt+F4"
    xdotool search --onlyvisible --name "${WINDOW_TITLE[MAIN]}" | grep -qx "$MAIN" || fail "Alt+F4 closed the main window"
else
    # A modal window put beneath the window it blocks comes back above it at a click there.
    click_in MAIN mnuOm
    find_window ABOUT || fail "no About window"
    topmost() { xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+ "(Om\.\.\.|Purvane)"' | head -1 | awk '{print $1}'; }
    xdotool windowraise "$MAIN"
    sleep 0.3
    [ "$(topmost)" = "$(printf '0x%x' "$MAIN")" ] || fail "the main window could not be put above the About window"
    click_in MAIN Picture1
    sleep 0.5
    [ "$(topmost)" = "$(printf '0x%x' "$ABOUT")" ] || fail "a click on the main window left the About window beneath"
    shot "$WORK/about1.png"
    crop_window "$WORK/about1.png" "$WORK/about1c.png" ABOUT
    click_in ABOUT Klar
    sleep 0.5
    if xdotool search --onlyvisible --name "${WINDOW_TITLE[ABOUT]}" >/dev/null 2>&1; then fail "Klar left the About window open"; fi
    echo "a click on the main window brings the About window above it again"

    # A hidden window keeps no pixels: shown again, it is painted in full.
    click_in MAIN mnuOm
    find_window ABOUT || fail "the About window did not show again"
    sleep 0.5
    shot "$WORK/about2.png"
    crop_window "$WORK/about2.png" "$WORK/about2c.png" ABOUT
    [ "$(differ "$WORK/about1c.png" "$WORK/about2c.png")" = 0 ] || fail "the About window shown again is not as it was"
    click_in ABOUT Klar
    sleep 0.5
    echo "shown again, the About window is painted as the first time"
fi

# The File button's menu opens at the button's bottom-left corner.
click_in MAIN mnuArkiv
read -r CX CY < <(at MAIN mnuArkiv 0 20)
menu=
for _ in $(seq 1 30); do
    menu=$(window_at "$CX" "$CY")
    [ -n "$menu" ] && break
    sleep 0.1
done
[ -n "$menu" ] || fail "no menu at the File button's bottom-left corner"
echo "the File menu opens at ($CX, $CY)"
# The last item, "Avsluta", opens the farewell window without ending anything.
xdotool key Up Return
find_window FAREWELL || fail "no farewell window after Avsluta"
kill -0 "$PID" || fail "the program ended on Avsluta"
click_in FAREWELL Stäng
wait_exit "$PID" 50 || fail "Stäng did not end the program"
PID=
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Stäng"
echo "e2e_frame passed"
