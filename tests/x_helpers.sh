# shellcheck shell=bash
# Helpers of the end-to-end scripts that run the real program on a private X server, with no
# window manager or with the one named by PURVANE_WM; sourced, not run. Every wait is bounded.
# shellcheck source=tests/points.sh
source "$(dirname "${BASH_SOURCE[0]}")/points.sh"
CONVERT=/usr/bin/convert
COMPARE=/usr/bin/compare

fail() { echo "FAIL: $*" >&2; exit 1; }

# The script's arguments, the program $BIN and the run directory $SRC_RUN, and a run
# directory of its own in $WORK with the game's data; at exit the program started as $PID
# is ended and the directory removed.
make_workdir() {  # make_workdir PREFIX PURVANE_BINARY RUN_DIR
    BIN=$(readlink -f "$2")
    SRC_RUN=$(readlink -f "$3")
    WORK=$(mktemp -d "/tmp/$1.XXXXXX")
    PID=
    trap 'remove_workdir' EXIT
    cp "$SRC_RUN"/pzn.dat "$SRC_RUN"/s1.wav "$SRC_RUN"/s2.wav "$SRC_RUN"/s3.wav "$WORK"/
    export XDG_RUNTIME_DIR="$WORK/xdg"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
# Ends the program started as $PID and forgets it.
stop_program() {
    kill "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    PID=
}
remove_workdir() {
    [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null || true
    if [ -n "${WM_PID:-}" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true  # it writes to its home until it ends
    fi
    [ -n "${BUS_PID:-}" ] && kill "$BUS_PID" 2>/dev/null || true
    rm -rf "$WORK"
}

# Starts the window manager PURVANE_WM names, if any, and waits until it manages windows. It
# gets a home of its own, as on a fresh machine: no settings, no shader cache; and a session
# bus of its own, ended with it, where it asks for one.
start_wm() {
    WM_PID=
    BUS_PID=
    [ -n "${PURVANE_WM:-}" ] || return 0
    local home="$WORK/wm-home" bus
    mkdir -p "$home"
    local run=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
        XDG_DATA_HOME="$home/.local/share")
    case "$PURVANE_WM" in
    xfwm4 | kwin_x11)
        bus=$("${run[@]}" dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
        BUS_PID=$(sed -n 2p <<<"$bus")
        run+=(DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")")
        ;;
    esac
    case "$PURVANE_WM" in
    openbox) "${run[@]}" openbox >"$WORK/wm.log" 2>&1 & ;;
    mutter) "${run[@]}" mutter --x11 --replace --sm-disable >"$WORK/wm.log" 2>&1 & ;;
    metacity) "${run[@]}" metacity --replace --sm-disable >"$WORK/wm.log" 2>&1 & ;;
    xfwm4) "${run[@]}" xfwm4 --replace --sm-client-disable >"$WORK/wm.log" 2>&1 & ;;
    kwin_x11) "${run[@]}" QT_QPA_PLATFORM=xcb kwin_x11 --replace >"$WORK/wm.log" 2>&1 & ;;
    icewm) "${run[@]}" icewm >"$WORK/wm.log" 2>&1 & ;;
    fluxbox) "${run[@]}" fluxbox >"$WORK/wm.log" 2>&1 & ;;
    *) fail "unknown window manager $PURVANE_WM" ;;
    esac
    WM_PID=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "$PURVANE_WM did not start"
    # KWin's keys (Alt+F4 among them) are bound by a service of the bus that it starts.
    if [ "$PURVANE_WM" = kwin_x11 ]; then
        for _ in $(seq 1 100); do
            "${run[@]}" dbus-send --session --print-reply --dest=org.kde.kglobalaccel /component/kwin \
                org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null | grep -q '"Window Close"' && break
            sleep 0.1
        done
    fi
    # The first key from the test's device switches the server's keyboard, and KWin's key
    # grabs miss that one key: one key first, as any user has pressed.
    xdotool key shift
    # It names itself before it reads its first requests.
    sleep 1
}

# The first visible window with the title and client size given, within about 10 s; once the
# program runs, only its own: a manager's frame may have the client's size and no name.
window_named() {  # window_named TITLE_REGEX WxH
    local id geometry own=()
    [ -z "${PID:-}" ] || own=(--all --pid "$PID")
    for _ in $(seq 1 100); do
        for id in $(xdotool search --onlyvisible "${own[@]}" --name "$1" 2>/dev/null); do
            geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null || true)
            if [ -z "${2:-}" ] || [[ "$geometry" == *"Geometry: $2"* ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# The client area's place on the screen, inside any frame.
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'; }

# The windows by the names of points.sh: find_window NAME waits for that window, sets the
# variable NAME to its id and notes its place; locate NAME notes the place again after a move.
declare -A AT=()
find_window() {
    local id
    id=$(window_named "${WINDOW_TITLE[$1]}" "${WINDOW_SIZE[$1]}") || return 1
    printf -v "$1" %s "$id"
    locate "$1"
}
locate() { AT[$1]=$(origin "${!1}"); }
# at WINDOW CONTROL [DX DY]: the screen point DX, DY into the control, its centre by default.
at() {
    local x y dx dy
    read -r x y <<<"${AT[$1]:?$1 not found yet}"
    read -r dx dy < <(rel "$@") || fail "no place for $2 in $1"
    echo $((x + dx)) $((y + dy))
}
point_to() {  # point_to WINDOW CONTROL [DX DY]
    local x y
    read -r x y < <(at "$@")
    [ -n "$y" ] || exit 1
    xdotool mousemove "$x" "$y"
}
click_in() { point_to "$@"; xdotool click 1; }
crop_in() {  # crop_in IN OUT WINDOW CONTROL: the control's rectangle cut out of a screenshot
    local x y l t w h
    read -r x y <<<"${AT[$3]:?$3 not found yet}"
    read -r l t w h < <(place "$3" "$4") || fail "no place for $4 in $3"
    crop "$1" "$2" "$w" "$h" $((x + l)) $((y + t))
}
crop_window() {  # crop_window IN OUT WINDOW: the whole window
    local x y
    read -r x y <<<"${AT[$3]:?$3 not found yet}"
    crop "$1" "$2" "${WINDOW_SIZE[$3]%x*}" "${WINDOW_SIZE[$3]#*x}" "$x" "$y"
}
pixel_in() {  # pixel_in IMAGE WINDOW CONTROL DX DY
    local x y
    read -r x y < <(at "${@:2}")
    [ -n "$y" ] || exit 1
    pixel "$1" "$x" "$y"
}

# The program started in the run directory $WORK as $PID, up to its new-game window $START;
# press_start then clicks "Starta" and waits for the main window $MAIN. The script runs on
# in $WORK, beside the program.
run_game() {
    cd "$WORK" || exit 1
    "$BIN" >"$WORK/out.log" 2>&1 &
    PID=$!
    find_window START || fail "no new-game window: $(cat "$WORK/out.log")"
}
press_start() {
    click_in START Starta
    find_window MAIN || fail "Starta did not show the main window"
    # A backing store asked for larger than any window makes Qt say so here.
    ! grep -q xcb_shm_create_segment "$WORK/out.log" || fail "at Starta: $(grep xcb_shm "$WORK/out.log")"
}
# The frame's centre: the client area grown by the frame extents the window manager set.
frame_centre() {
    local x y w h l=0 r=0 t=0 b=0 ext
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    [ -n "$ext" ] && read -r l r t b <<<"$ext"
    echo $(((2 * (x - l) + w + l + r) / 2)) $(((2 * (y - t) + h + t + b) / 2))
}
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/.*= //p'; }
# A tool window (the new-game and About windows) offers no maximise and no minimise; openbox
# and kwin, by their own policy, keep minimise on every window.
tool_window_actions() {  # tool_window_actions ID NAME
    local actions
    actions=$(allowed "$1")
    [[ "$actions" != *MAXIMIZE* ]] || fail "$PURVANE_WM allows the $2 window to maximise: $actions"
    [ "$PURVANE_WM" = openbox ] || [ "$PURVANE_WM" = kwin_x11 ] || [[ "$actions" != *MINIMIZE* ]] ||
        fail "$PURVANE_WM allows the $2 window to minimise: $actions"
}
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort | tr '\n' ' '; }
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state/{print $3}'; }

# Light compression: a window manager's desktop background takes ten times as long at the default.
shot() { import -window root -quality 10 "$1"; }
crop() { "$CONVERT" "$1" -crop "$3x$4+$5+$6" +repage "$2"; }  # crop IN OUT W H X Y
pixel() { "$CONVERT" "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
near() {  # near "r g b" R G B TOL
    local r g b d
    read -r r g b <<<"$1"
    for d in "$((r - $2))" "$((g - $3))" "$((b - $4))"; do
        [ "${d#-}" -le "$5" ] || return 1
    done
}
differ() { "$COMPARE" -metric AE "$1" "$2" null: 2>&1 || true; }  # how many pixels differ
# Takes a screenshot every 0.2 s, $1 times, cuts it with the function named $2 and fails
# with message $4 as soon as a cut differs from picture $3.
stays_still() {
    local diff
    for _ in $(seq 1 "$1"); do
        sleep 0.2
        shot "$WORK/still.png"
        "$2" "$WORK/still.png" "$WORK/still_cut.png"
        diff=$(differ "$3" "$WORK/still_cut.png")
        [ "$diff" = 0 ] || fail "$4 ($diff pixels changed)"
    done
}
click_at() { xdotool mousemove "$1" "$2" click 1; }
park_pointer() { xdotool mousemove 1010 760; }  # off every window

# Waits up to $2 tenths of a second for process $1 to end, and puts its exit status in
# $EXIT_STATUS; fails when it runs on. Never from a subshell, which cannot wait for the
# script's own child and would report a status it never had.
# shellcheck disable=SC2034  # EXIT_STATUS is for the scripts
wait_exit() {
    EXIT_STATUS=
    for _ in $(seq 1 "$2"); do
        if ! kill -0 "$1" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$1" || EXIT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

die_row() { crop_in "$1" "$2" MAIN Tärning_row; }
load_faces() {  # load_faces ASSETS_DIR: the six faces as the die shows them, into $WORK
    local k
    for k in 1 2 3 4 5 6; do
        "$CONVERT" "$1/die$k.png" -background 'rgb(128,64,0)' -flatten "$WORK/face$k.png"
    done
}
# The face the die shows on a screenshot and the screen x of its centre: the face picture
# that matches best along its row, and where.
die_face() {
    local k out err off best=0 best_err=2 best_off=0 row_x
    die_row "$1" "$WORK/face_row.png"
    for k in 1 2 3 4 5 6; do
        out=$("$COMPARE" -metric RMSE -subimage-search "$WORK/face_row.png" "$WORK/face$k.png" null: 2>&1 || true)
        err=$(sed -n 's/^[0-9.e+]* (\([0-9.e+-]*\)).*/\1/p' <<<"$out")
        off=$(sed -n 's/.*@ \([0-9]*\),.*/\1/p' <<<"$out")
        if [ -n "$err" ] && [ -n "$off" ] && awk -v a="$err" -v b="$best_err" 'BEGIN{exit !(a < b)}'; then
            best=$k
            best_err=$err
            best_off=$off
        fi
    done
    read -r row_x _ < <(at MAIN Tärning_row 0 0)
    echo "$best" $((row_x + best_off + 25))
}

# Parts of a screenshot of the main window, as settle and await_cut take them; "Nästa
# spelare" shows in its face colour, the turn's piece shows whose turn it is.
main_window() { crop_window "$1" "$2" MAIN; }
message() { crop_in "$1" "$2" MAIN labMeddelande; }
board() { crop_in "$1" "$2" MAIN Picture1; }
turn_piece() { crop_in "$1" "$2" MAIN imgVisa_tur; }
next_shown() { near "$(pixel_in "$1" MAIN butNästa 8 13)" 255 224 192 12; }
same() { [ "$(differ "$1" "$2")" = 0 ]; }

# Waits, within about 20 s, until the part of the screen that CUT cuts out (a function taking
# a screenshot and an output file) shows the same three times in a row, 0.2 s and a shot
# apart, and leaves the last screenshot in OUT: the end of a roll or a walk however long a
# loaded machine makes it.
settle() {  # settle CUT OUT WHAT
    local same=0
    shot "$WORK/settle.png"
    "$1" "$WORK/settle.png" "$WORK/settle_was.png"
    for _ in $(seq 1 100); do
        sleep 0.2
        shot "$WORK/settle.png"
        "$1" "$WORK/settle.png" "$WORK/settle_is.png"
        if [ "$(differ "$WORK/settle_was.png" "$WORK/settle_is.png")" = 0 ]; then
            same=$((same + 1))
        else
            same=0
        fi
        mv "$WORK/settle_is.png" "$WORK/settle_was.png"
        if [ "$same" = 2 ]; then
            cp "$WORK/settle.png" "$2"
            return 0
        fi
    done
    fail "$3 still changed after 20 s"
}
# Waits, within about 20 s, until that part of the screen differs from REF (or, with "same",
# equals it), and leaves that screenshot in OUT.
await_cut() {  # await_cut CUT REF OUT WHAT [same]
    local want=changed diff
    for _ in $(seq 1 100); do
        shot "$WORK/await.png"
        "$1" "$WORK/await.png" "$WORK/await_cut.png"
        diff=$(differ "$2" "$WORK/await_cut.png")
        if { [ "${5:-}" = same ] && [ "$diff" = 0 ]; } || { [ "${5:-}" != same ] && [ "$diff" != 0 ]; }; then
            cp "$WORK/await.png" "$3"
            return 0
        fi
        sleep 0.2
    done
    [ "${5:-}" != same ] || want="back as it was"
    fail "$4 not $want after 20 s ($diff pixels differ)"
}
