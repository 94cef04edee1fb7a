# Shared by ./play and ./check, sourced: the packages each needs, and their installation.

# Building and running the game.
PACKAGES_PLAY=(g++ cmake ninja-build pkg-config qt6-base-dev libsdl2-dev libxcb1-dev
               fonts-liberation2)
# Only the tests, the benchmarks and the fuzzing.
PACKAGES_CHECK=(libgtest-dev xvfb xauth xdotool x11-apps imagemagick fonts-dejavu-core
                libxtst-dev                   # bench/run clicks through XTest
                clang-14 libclang-rt-14-dev   # the fuzz target: clang's libFuzzer
                clang-format                  # the code style
                weston qt6-wayland            # e2e_wayland: a headless compositor, Qt's Wayland plugin
                openbox wmctrl x11-utils      # the end-to-end checks under a window manager
                mutter kwin-x11 kwin-style-breeze)  # ... and under GNOME's and KDE's

# Installs those of the packages named that are missing (as root), or says how and stops.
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
        echo "  apt-get install -y ${missing[*]}"
        exit 1
    fi
}
