# The web build, shared by ./play web and ./check: what it needs from the archive, and a build
# tree configured with Emscripten's own CMake toolchain. Sourced after packages.sh.

# Emscripten and Node; GoogleTest's source for the suites under Node; Debian's chromium for the
# checks in a browser; fonttools and brotli for the page's font, cut from Liberation Sans.
WEB_PACKAGES=(emscripten googletest chromium python3-fonttools python3-brotli fonts-liberation2 cmake ninja-build)
# Where node and npm came from elsewhere, Debian's would only clash with them.
command -v node >/dev/null 2>&1 || WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)

# Debian's Emscripten finds its JavaScript modules on Debian's path even under another node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# web_configure TREE PAGE [CMAKE ARGUMENTS...]: a build tree that writes the page into the folder
# PAGE; its test programs run under Node, whose own fetch would stand in for the file reads of
# this Emscripten's start-up code.
web_configure() {
    local dir=$1 page=$2
    shift 2
    emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "-DKUBOCVET_WEB_DIR=$(realpath -m "$page")" \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" "$@" >/dev/null
}
