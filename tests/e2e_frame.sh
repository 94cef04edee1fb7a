#!/usr/bin/env bash
# End to end on a real X server, with no window manager or under the one PURVANE_WM names:
# the main window's own title strip and frame. The pointer lights a picture button, a press
# on the strip drags the window until that button's release, the File button opens its menu
# at its bottom-left corner, "Avsluta" opens the farewell window and "Stäng" ends the process
# with status 0. Under a window manager also: the hints it reads, minimise and restore, the
# About window's close box, and its close of the main window.
# Usage: [PURVANE_WM=openbox] e2e_frame.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
BIN=$(readlink -f "$1")
SRC_RUN=$(readlink -f "$2")
make_workdir purvane-e2e
start_wm

# A mapped window whose top-left corner is at X Y (the pop-up menu has no name).
window_at() {
    xwininfo -root -children | awk -v want="+$1+$2" '{ n = split($0, f, " "); for (i = 1; i <= n; i++) if (f[i] == want) { print $1; exit } }'
}

cd "$WORK"
"$BIN" >"$WORK/out.log" 2>&1 &
PID=$!
START=$(window_named '^Purvane$' 188x305) || fail "no new-game window"
read -r SX SY < <(origin "$START")
xdotool mousemove $((SX + 95)) $((SY + 274)) click 1
MAIN=$(window_named '^Purvane$' 570x416) || fail "no main window"
sleep 0.3
read -r MX MY < <(origin "$MAIN")

# The hints: moved and minimised (by its own button) only, a title and a border, no box.
hints=$(xprop -id "$MAIN" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
[ "$hints" = "0x3, 0xc, 0xa, 0x0, 0x0" ] || fail "main window's Motif hints: $hints"
if [ -n "${PURVANE_WM:-}" ]; then
    actions=$(xprop -id "$MAIN" _NET_WM_ALLOWED_ACTIONS)
    [[ "$actions" == *MINIMIZE* ]] || fail "$PURVANE_WM allows the main window no minimise: $actions"
    [[ "$actions" != *MAXIMIZE* ]] || fail "$PURVANE_WM allows the main window to maximise: $actions"
fi

# Hover: the exit button lies at (546, 10), 16 x 19, in the window.
xdotool mousemove $((MX + 300)) $((MY + 300))
sleep 0.2
shot "$WORK/s0.png"; crop "$WORK/s0.png" "$WORK/b0.png" 16 19 $((MX + 546)) $((MY + 10))
xdotool mousemove $((MX + 554)) $((MY + 19))
sleep 0.3
shot "$WORK/s1.png"; crop "$WORK/s1.png" "$WORK/b1.png" 16 19 $((MX + 546)) $((MY + 10))
[ "$(differ "$WORK/b0.png" "$WORK/b1.png")" != 0 ] || fail "the exit button did not light up under the pointer"
xdotool mousemove $((MX + 300)) $((MY + 300))
sleep 0.3
shot "$WORK/s2.png"; crop "$WORK/s2.png" "$WORK/b2.png" 16 19 $((MX + 546)) $((MY + 10))
[ "$(differ "$WORK/b0.png" "$WORK/b2.png")" = 0 ] || fail "the exit button stayed lit after the pointer left"
echo "hover lights and darkens the exit button"

# Drag by the strip, with the left and then with the right button.
for button in 1 3; do
    read -r X0 Y0 < <(origin "$MAIN")
    xdotool mousemove $((X0 + 420)) $((Y0 + 6))
    sleep 0.1
    xdotool mousedown "$button"
    sleep 0.1
    xdotool mousemove $((X0 + 420 + 37)) $((Y0 + 6 + 23))
    sleep 0.2
    xdotool mouseup "$button"
    sleep 0.2
    # Released, the window no longer follows the pointer.
    xdotool mousemove $((X0 + 420 + 137)) $((Y0 + 6 + 123))
    sleep 0.3
    read -r X1 Y1 < <(origin "$MAIN")
    [ "$((X1 - X0))" = 37 ] && [ "$((Y1 - Y0))" = 23 ] ||
        fail "button $button: the window moved by ($((X1 - X0)), $((Y1 - Y0))), not (37, 23)"
done
echo "the strip drags the window"
read -r MX MY < <(origin "$MAIN")

if [ -n "${PURVANE_WM:-}" ]; then
    # The strip's minimise: (526, 8), 13 x 20; the window manager brings it back.
    xdotool mousemove $((MX + 532)) $((MY + 18)) click 1
    for _ in $(seq 1 20); do [ "$(wm_state "$MAIN")" = Iconic ] && break; sleep 0.1; done
    [ "$(wm_state "$MAIN")" = Iconic ] || fail "the strip's minimise left the window $(wm_state "$MAIN")"
    xdotool windowactivate "$MAIN"
    sleep 0.5
    [ "$(wm_state "$MAIN")" = Normal ] || fail "not restored: $(wm_state "$MAIN")"
    read -r MX MY < <(origin "$MAIN")
    # A roll still works: the die leaves its place (panel at (2, 36), die at (30, 128)).
    shot "$WORK/r0.png"; crop "$WORK/r0.png" "$WORK/d0.png" 50 50 $((MX + 32)) $((MY + 164))
    click_at $((MX + 57)) $((MY + 189))
    sleep 0.3
    shot "$WORK/r1.png"; crop "$WORK/r1.png" "$WORK/d1.png" 50 50 $((MX + 32)) $((MY + 164))
    [ "$(differ "$WORK/d0.png" "$WORK/d1.png")" != 0 ] || fail "no roll after the restore"
    sleep 2.5
    echo "minimised by the strip, restored by $PURVANE_WM, and the die rolls"

    # The About button (68, 10), 39 x 20. Minimised by the window manager, the About window
    # comes back at a click on the main window that it blocks.
    xdotool mousemove $((MX + 88)) $((MY + 20)) click 1
    ABOUT=$(window_named '^Om' 188x378) || fail "no About window"
    sleep 0.3
    xdotool windowminimize "$ABOUT"
    for _ in $(seq 1 20); do [ "$(wm_state "$ABOUT")" = Iconic ] && break; sleep 0.1; done
    [ "$(wm_state "$ABOUT")" = Iconic ] || fail "the About window could not be minimised"
    [ "$(wm_state "$MAIN")" = Normal ] || fail "minimising the About window took the main window down"
    click_at $((MX + 300)) $((MY + 200))
    for _ in $(seq 1 10); do [ "$(wm_state "$ABOUT")" = Normal ] && break; sleep 0.1; done
    [ "$(wm_state "$ABOUT")" = Normal ] || fail "a click on the main window left the About window minimised"
    echo "a minimised About window comes back at a click on the main window"

    # The About window's close box, top right of its frame.
    sleep 0.3
    read -r AX AY < <(origin "$ABOUT")
    read -r _ R T _ < <(xprop -id "$ABOUT" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    xdotool mousemove $((AX + 188 + R - T / 2)) $((AY - T / 2)) click 1
    for _ in $(seq 1 20); do xdotool search --onlyvisible --name '^Om' >/dev/null 2>&1 || break; sleep 0.1; done
    if xdotool search --onlyvisible --name '^Om' >/dev/null 2>&1; then fail "the close box left the About window open"; fi
    echo "the About window's close box closes it"

    # Alt+F4 on the main window: the farewell window, and the program runs on.
    xdotool windowactivate "$MAIN"
    sleep 0.3
    xdotool key alt+F4
    window_named '.*' 320x220 >/dev/null || fail "Alt+F4 on the main window brought no farewell window"
    kill -0 "$PID" || fail "the program ended on Alt+F4"
    xdotool search --onlyvisible --name '^Purvane$' | grep -qx "$MAIN" || fail "Alt+F4 closed the main window"
    echo "Alt+F4 on the main window opens the farewell window"
else
    # A modal window put beneath the window it blocks comes back above it at a click there.
    xdotool mousemove $((MX + 88)) $((MY + 20)) click 1
    ABOUT=$(window_named '^Om' 188x378) || fail "no About window"
    topmost() { xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+ "(Om\.\.\.|Purvane)"' | head -1 | awk '{print $1}'; }
    xdotool windowraise "$MAIN"
    sleep 0.3
    [ "$(topmost)" = "$(printf '0x%x' "$MAIN")" ] || fail "the main window could not be put above the About window"
    xdotool mousemove $((MX + 300)) $((MY + 300)) click 1
    sleep 0.5
    [ "$(topmost)" = "$(printf '0x%x' "$ABOUT")" ] || fail "a click on the main window left the About window beneath"
    read -r AX AY < <(origin "$ABOUT")
    xdotool mousemove $((AX + 91)) $((AY + 336)) click 1  # "Klar": (56, 320), 71 x 33
    sleep 0.5
    if xdotool search --onlyvisible --name '^Om' >/dev/null 2>&1; then fail "Klar left the About window open"; fi
    echo "a click on the main window brings the About window above it again"
fi

# The File button: (14, 8), 41 x 20; its menu opens at the button's bottom-left corner.
xdotool mousemove $((MX + 30)) $((MY + 18)) click 1
menu=
for _ in $(seq 1 30); do
    menu=$(window_at $((MX + 14)) $((MY + 28)))
    [ -n "$menu" ] && break
    sleep 0.1
done
[ -n "$menu" ] || fail "no menu at the File button's bottom-left corner"
echo "the File menu opens at (14, 28)"
# The last item, "Avsluta", opens the farewell window without ending anything.
xdotool key Up Return
FAREWELL=$(window_named '.*' 320x220) || fail "no farewell window after Avsluta"
kill -0 "$PID" || fail "the program ended on Avsluta"
read -r FX FY < <(origin "$FAREWELL")
# "Stäng": (236, 178), 65 x 25 in the client area, inside a 4-pixel border.
xdotool mousemove $((FX + 4 + 268)) $((FY + 4 + 190)) click 1
status=0
for _ in $(seq 1 50); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$PID" 2>/dev/null; then fail "Stäng did not end the program"; fi
wait "$PID" || status=$?
PID=
[ "$status" = 0 ] || fail "exit status $status after Stäng"
echo "e2e_frame passed"
