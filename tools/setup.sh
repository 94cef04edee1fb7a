# Shared by ./play and ./check, sourced: the packages each needs, their installation, and
# the build as the checkout's owner.

# Building and running the game.
PACKAGES_PLAY=(g++ cmake ninja-build pkg-config qt6-base-dev libsdl2-dev libxcb1-dev
               fonts-liberation2)
# Only the tests, the benchmarks and the fuzzing.
PACKAGES_CHECK=(libgtest-dev libgmock-dev
                xvfb xauth xdotool x11-apps imagemagick fonts-dejavu-core
                libxtst-dev                   # bench/run clicks through XTest
                libxfixes-dev                 # the end-to-end probe of the pointer's cursor
                clang-14 libclang-rt-14-dev   # the fuzz target: clang's libFuzzer
                clang-format                  # the code style
                weston qt6-wayland            # e2e_wayland: a headless compositor, Qt's Wayland plugin
                openbox wmctrl x11-utils      # the end-to-end checks under a window manager
                mutter kwin-x11 kwin-style-breeze   # ... and under GNOME's and KDE's
                dbus-daemon dbus-bin)         # ... which get a session bus of their own

# Installs those of the packages named that are missing (as root), or prints the one line
# that installs them on a bare machine, run as root, and stops.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing: ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. As root, run:"
        echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
        exit 1
    fi
}

# Runs a command as the checkout's owner, so that root's run leaves build folders the owner
# can build in again; as anyone else, or in root's own checkout, it runs as it is.
as_owner() {
    local uid gid home groups=--clear-groups d
    uid=$(stat -c %u .)
    if [ "$(id -u)" != 0 ] || [ "$uid" = 0 ]; then
        "$@"
        return
    fi
    gid=$(stat -c %g .)
    home=$(getent passwd "$uid" | cut -d: -f6) && groups=--init-groups
    # An earlier version built as root: give those folders back.
    for d in build build-fuzz build-asan; do
        [ ! -e "$d" ] || [ "$(stat -c %u "$d")" = "$uid" ] || chown -R "$uid:$gid" "$d"
    done
    HOME=${home:-$HOME} setpriv --reuid="$uid" --regid="$gid" "$groups" -- "$@"
}
