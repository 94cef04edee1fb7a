#!/usr/bin/env bash
# End to end in a Wayland session: a headless weston next to the X server. Left to choose,
# the program opens its windows on the X display; asked for Wayland, it is a Wayland client.
# Usage: e2e_wayland.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
command -v weston >/dev/null || fail "weston is not installed"
make_workdir purvane-wayland "$1" "$2"
WESTON=
trap '[ -n "$WESTON" ] && kill "$WESTON" 2>/dev/null; remove_workdir' EXIT
cd "$WORK"

started=$(date +%s%N)
weston --backend=headless-backend.so --socket=purvane-wl --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON=$!
for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/purvane-wl" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/purvane-wl" ] || fail "weston did not start: $(tail -3 "$WORK/weston.log")"
echo "weston up in $(( ($(date +%s%N) - started) / 1000000 )) ms"

# The user has chosen no platform: X11 first.
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY=purvane-wl XDG_SESSION_TYPE=wayland \
    "$BIN" >"$WORK/x11.log" 2>&1 &
PID=$!
find_window START || fail "no new-game window on the X display: $(cat "$WORK/x11.log")"
stop_program
echo "platform unset: the window is on the X display"

# Chosen by the user: kept, and the window is Wayland's.
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=purvane-wl XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
    "$BIN" >"$WORK/wayland.log" 2>&1 &
PID=$!
for _ in $(seq 1 100); do grep -q 'set_title("Purvane")' "$WORK/wayland.log" && break; sleep 0.1; done
grep -q 'set_title("Purvane")' "$WORK/wayland.log" || fail "no Wayland window titled Purvane"
kill -0 "$PID" || fail "the Wayland client ended"
[ -z "$(xdotool search --name "${WINDOW_TITLE[MAIN]}" 2>/dev/null)" ] || fail "QT_QPA_PLATFORM=wayland opened a window on X"
echo "QT_QPA_PLATFORM=wayland: a Wayland client, nothing on X"
