#!/usr/bin/env bash
# Bad data files on the real program under a real X server. A positions file that cannot
# be read as records stops the program at start-up with the run-time error's message box
# and a non-zero exit; one that is short, empty or long reads what is there and zeros for
# the rest; a sound file that cannot be played is silent. Nothing may hang or crash, and
# every wait here is bounded.
# Usage: e2e_badfiles.sh PURVANE_BINARY RUN_DIR   (DISPLAY set, as xvfb-run does)
set -euo pipefail
HERE=$(dirname "$(readlink -f "$0")")
source "$HERE/x_helpers.sh"
make_workdir purvane-badfiles "$1" "$2"
chmod 711 "$WORK"  # the unreadable case runs the program as another user

# A run directory of its own for each case, with the good files in it.
new_case() {
    mkdir "$WORK/$1"
    cp "$SRC_RUN"/pzn.dat "$SRC_RUN"/s1.wav "$SRC_RUN"/s2.wav "$SRC_RUN"/s3.wav "$WORK/$1"/
    echo "$WORK/$1"
}
# Starts the program in directory $1, through the command given after it, if any.
launch() {
    local dir=$1
    shift
    (cd "$dir" && exec "$@" "$BIN") >"$dir/out.log" 2>&1 &
    PID=$!
}

# The program stops at start-up: the message box of run-time error $2, closed with Return,
# then an exit with a non-zero status.
expect_error() {
    local dir=$1 number=$2 text=$3 box status
    box=$(window_named '^Purvane$') || fail "$dir: no message box (log: $(cat "$dir/out.log"))"
    grep -q "Run-time error '$number'.*$text" "$dir/out.log" ||
        fail "$dir: not run-time error $number, $text: $(cat "$dir/out.log")"
    read -r BX BY < <(origin "$box")
    xdotool mousemove $((BX + 20)) $((BY + 20))
    # With no window manager the box has the keyboard only once it asked for it; on a busy
    # machine that can take a while, so Return is pressed again until the box goes.
    status=
    for _ in 1 2 3 4 5; do
        xdotool windowfocus "$box" 2>/dev/null || true
        sleep 0.3
        xdotool key Return
        wait_exit "$PID" 20 && status=$EXIT_STATUS && break
    done
    [ -n "$status" ] || fail "$dir: the program did not end after its message box was closed"
    PID=
    [ "$status" != 0 ] || fail "$dir: the program ended with status 0 after a run-time error"
    echo "$(basename "$dir"): run-time error $number ($text), exit status $status"
}

# The program starts as usual: the new-game window, "Starta", the main window, and a roll of
# the die that ends.
expect_start() {
    local dir=$1
    find_window START || fail "$dir: no new-game window (log: $(cat "$dir/out.log"))"
    ! grep -q "Run-time error" "$dir/out.log" || fail "$dir: $(cat "$dir/out.log")"
    click_in START Starta
    find_window MAIN || fail "$dir: Starta did not show the main window"
    park_pointer
    settle main_window "$dir/before.png" "$dir: the main window"
    crop_in "$dir/before.png" "$dir/msg0.png" MAIN labMeddelande
    click_in MAIN Tärning
    park_pointer
    # The message changes when the roll has ended.
    await_cut message "$dir/msg0.png" "$dir/after.png" "$dir: the roll's message"
    kill -0 "$PID" 2>/dev/null || fail "$dir: the program ended"
    stop_program
}

# ---- The positions file.
d=$(new_case pzn_directory)
rm "$d/pzn.dat" && mkdir "$d/pzn.dat"
launch "$d"
expect_error "$d" 75 "Path/File access error"

d=$(new_case pzn_length_ffff)
{ printf '\xff\xff'; head -c 126 /dev/zero | tr '\0' '7'; } >"$d/pzn.dat"
launch "$d"
expect_error "$d" 59 "Bad record length"

# A first record whose number lies beyond even a double's range.
for number in 1e400 -1e999; do
    d=$(new_case "pzn_$number")
    { printf "\\x$(printf %02x ${#number})\\x00%s" "$number"; head -c $((126 - ${#number})) /dev/zero
      tail -c +129 "$SRC_RUN/pzn.dat"; } >"$d/pzn.dat"
    launch "$d"
    expect_error "$d" 6 "Overflow"
done

for size in 0 1; do
    d=$(new_case "pzn_${size}_bytes")
    head -c "$size" "$SRC_RUN/pzn.dat" >"$d/pzn.dat"
    launch "$d"
    expect_start "$d"
    [ "$(stat -c %s "$d/pzn.dat")" = "$size" ] || fail "pzn_${size}_bytes: the program wrote into its positions file"
    echo "pzn_${size}_bytes: starts, a short file reading as zeros"
done

d=$(new_case pzn_10000_records)
{ printf '\x03\x00999'; head -c 123 /dev/zero; } >"$d/record"  # a record holding 999
for _ in $(seq 1 14); do cat "$d/record" "$d/record" >"$d/records" && mv "$d/records" "$d/record"; done
{ cat "$SRC_RUN/pzn.dat"; head -c $((9887 * 128)) "$d/record"; } >"$d/pzn.dat"
[ "$(stat -c %s "$d/pzn.dat")" = 1280000 ] || fail "the 10,000-record fixture is not 10,000 records"
launch "$d"
expect_start "$d"
echo "pzn_10000_records: starts on the first 113"

# Unreadable: root reads every file, so this case runs the program as nobody, in a copy of
# the run directory that only root may enter.
d=$(new_case pzn_unreadable)
chmod 700 "$d"
cp "${XAUTHORITY:-/dev/null}" "$WORK/xauth" 2>/dev/null || : >"$WORK/xauth"
chmod 644 "$WORK/xauth"
mkdir -m 700 "$WORK/xdg-nobody" "$WORK/home-nobody"
chown nobody:nogroup "$WORK/xdg-nobody" "$WORK/home-nobody" 2>/dev/null || true
AS_NOBODY=(env XAUTHORITY="$WORK/xauth" XDG_RUNTIME_DIR="$WORK/xdg-nobody" HOME="$WORK/home-nobody"
           setpriv --reuid=nobody --regid=nogroup --clear-groups)
if [ "$(id -u)" != 0 ]; then
    echo "pzn_unreadable: skipped: not run as root, so the program cannot be started as nobody"
elif ! "${AS_NOBODY[@]}" test -x "$BIN"; then
    echo "pzn_unreadable: skipped: nobody may not run $BIN"
elif ! "${AS_NOBODY[@]}" xdotool getmouselocation >/dev/null 2>&1; then
    echo "pzn_unreadable: skipped: nobody may not connect to the X server"
else
    launch "$d" "${AS_NOBODY[@]}"
    expect_error "$d" 75 "Path/File access error"
fi

# ---- The run directory: a name of Latin-1 bytes ("spel_åäö" in ISO-8859-1), which is no
# UTF-8, starts the game whatever the locale; a directory removed under the program is the
# access error, with no positions file made at the root instead.
for loc in C.UTF-8 C; do
    d=$(new_case "spel_$(printf '\xe5\xe4\xf6')_$loc")
    launch "$d" env LC_ALL="$loc"
    expect_start "$d"
    echo "a run directory named in Latin-1 bytes under LC_ALL=$loc: starts"
done
root_had_pzn=$([ -e /pzn.dat ] && echo 1 || echo 0)
d="$WORK/cwd_removed"
mkdir -p "$d/cwd"
(cd "$d/cwd" && rmdir "$d/cwd" && exec "$BIN") >"$d/out.log" 2>&1 &
PID=$!
expect_error "$d" 75 "Path/File access error"
[ "$([ -e /pzn.dat ] && echo 1 || echo 0)" = "$root_had_pzn" ] || fail "a removed run directory made /pzn.dat"

# ---- The sound files, played through SDL's disk driver into a file: a real device that
# records every sample it is given.
play_case() {  # play_case DIR: the program started, "Starta", a roll; PLAYED: the nonzero bytes played
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$1/device.raw" launch "$1"
    expect_start "$1"
    PLAYED=0
    if [ -f "$1/device.raw" ]; then PLAYED=$(tr -d '\000' <"$1/device.raw" | wc -c); fi
}
d=$(new_case sound_good)
play_case "$d"
[ "$PLAYED" -gt 0 ] || fail "the good sounds made no sound on the disk device: the checks below would prove nothing"
echo "sound_good: $PLAYED nonzero bytes played"

d=$(new_case sound_bad)
: >"$d/s1.wav"                                                             # empty
head -c $(($(stat -c %s "$SRC_RUN/s3.wav") / 2)) "$SRC_RUN/s3.wav" >"$d/s3.wav"  # cut in its data
rm "$d/s2.wav" && mkdir "$d/s2.wav"                                        # a directory
play_case "$d"
[ "$PLAYED" = 0 ] || fail "an empty, truncated or directory sound file made a sound ($PLAYED bytes)"
echo "sound_bad (s1 empty, s2 a directory, s3 truncated): silence"

d=$(new_case sound_huge)
for s in s1 s2 s3; do
    head -c 44 "$SRC_RUN/$s.wav" >"$d/$s.wav"  # a wave header, then 1 GiB of nothing
    truncate -s 1G "$d/$s.wav"
done
play_case "$d"
[ "$PLAYED" = 0 ] || fail "a 1 GiB sound file made a sound ($PLAYED bytes)"
echo "sound_huge (1 GiB sparse): silence"
echo "e2e_badfiles passed"
