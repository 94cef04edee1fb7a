# Shared by ./check and ./play: the packages the build needs, then configure and build.
# Sourced, not run.

PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libsdl2-dev libgtest-dev
          xvfb xauth xdotool x11-apps imagemagick fonts-liberation2 fonts-dejavu-core
          libxtst-dev)  # bench/run clicks through XTest
PACKAGES+=(clang-14 libclang-rt-14-dev)  # ./check's fuzz target: clang's libFuzzer
PACKAGES+=(libxcb1-dev)  # the build: the window hints and requests Qt has no words for
PACKAGES+=(openbox wmctrl x11-utils)  # ./check only: the end-to-end checks under a window manager

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. As root, run:"
        echo "  apt-get install -y ${missing[*]}"
        exit 1
    fi
fi

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/purvane-runtime.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)"
