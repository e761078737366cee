# Installs, from Debian's archive, whichever of the named packages are missing.
# Sourced by ./play and ./check; apt-get runs only when something is missing.

need_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 || {
            echo "Missing packages: ${missing[*]}; install them as root (apt-get install ${missing[*]})." >&2
            return 1
        }
        sudo=(sudo)
    fi
    echo "Installing missing packages: ${missing[*]}"
    # A fresh machine has no package lists yet; an old list may name versions long gone.
    "${sudo[@]}" apt-get update -q || return 1
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building and running the game needs.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgl-dev libxcb1-dev zlib1g-dev fonts-liberation2 fonts-dejavu-core)
# What playing needs besides: Qt's Wayland platform, without which a session with no X server
# cannot open the window at all.
PLAY_PACKAGES=(qt6-wayland)
# What making the Debian package needs besides: dpkg-shlibdeps, which works out the libraries
# it depends on.
PACKAGE_PACKAGES=(dpkg-dev)
# What the test suite needs besides; the desktop checks run the game on their own X servers,
# under a window manager and on a headless Wayland compositor. The Windows resource script is
# compiled with the MinGW binutils and read back with exiftool, icoutils and xmllint.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev
    binutils-mingw-w64-x86-64 libimage-exiftool-perl icoutils libxml2-utils
    desktop-file-utils appstream dpkg-dev lintian devscripts diffoscope
    xvfb x11-utils x11-xserver-utils xdotool openbox weston qt6-wayland)

# What cross-building the Windows program, its installer and its portable archive needs, and
# running and checking them under wine: the compiler, the installer's compiler, signing
# (osslsigncode, openssl for the checks' throw-away certificate), the archive's packer; keys and
# window titles, screen grabs, the reader of the grabs, and the readers of the version records,
# icons, manifests and shortcuts; diffoscope to show where two builds differ.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 nsis osslsigncode python3
    wine wine64 fonts-wine xvfb xauth
    openssl xdotool imagemagick unzip libimage-exiftool-perl icoutils libxml2-utils diffoscope-minimal)

# Where the build named $1 goes: build/$1 in the checkout or, where the checkout cannot be
# written, the user's cache folder, one build tree for each checkout.
build_dir() {
    if [ -w . ] && { [ ! -e build ] || [ -w build ]; }; then
        echo "build/$1"
        return 0
    fi
    local dir
    dir="${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}/kubocvet/$(pwd -P | sha256sum | cut -c1-12)/$1"
    if ! mkdir -p "$dir" 2>/dev/null; then
        echo "kubocvet: neither the checkout $(pwd -P) nor the cache folder ${dir%/*/*} can be written; set XDG_CACHE_HOME to a folder that can" >&2
        return 1
    fi
    echo "kubocvet: the checkout $(pwd -P) cannot be written; building in $dir" >&2
    echo "$dir"
}

# Run rather than sourced: scripts/packages.sh LIST... installs the named lists, of build,
# play, test and windows, for example "scripts/packages.sh build windows" before a cross build.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    [ $# -gt 0 ] || { echo "usage: $0 build|play|test|windows..." >&2; exit 2; }
    wanted=()
    for list in "$@"; do
        case $list in
        build) wanted+=("${BUILD_PACKAGES[@]}") ;;
        play) wanted+=("${PLAY_PACKAGES[@]}") ;;
        test) wanted+=("${TEST_PACKAGES[@]}") ;;
        windows) wanted+=("${WINDOWS_PACKAGES[@]}") ;;
        *) echo "$0: no list $list (build, play, test, windows)" >&2; exit 2 ;;
        esac
    done
    need_packages "${wanted[@]}"
fi
