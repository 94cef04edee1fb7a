#!/usr/bin/env bash
# End to end on a real X server with no window manager: the main window's own title strip.
# The pointer lights a picture button, a press on the strip drags the window, the File
# button opens its menu at its bottom-left corner, "Avsluta" opens the farewell window and
# "Stäng" ends the process with status 0.
# Usage: e2e_frame.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
BIN=$(readlink -f "$1")
SRC_RUN=$(readlink -f "$2")
make_workdir purvane-e2e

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
read -r MX MY < <(origin "$MAIN")
sleep 0.3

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
    read -r X1 Y1 < <(origin "$MAIN")
    [ "$((X1 - X0))" = 37 ] && [ "$((Y1 - Y0))" = 23 ] ||
        fail "button $button: the window moved by ($((X1 - X0)), $((Y1 - Y0))), not (37, 23)"
done
echo "the strip drags the window"
read -r MX MY < <(origin "$MAIN")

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
