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
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgl-dev zlib1g-dev fonts-liberation2 fonts-dejavu-core)
# What the test suite needs besides.
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev
    binutils-mingw-w64-x86-64 desktop-file-utils appstream dpkg-dev lintian)
