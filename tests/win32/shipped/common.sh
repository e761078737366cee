# What every Windows check shares, sourced by each: a prepared wine prefix and an X server of
# the check's own, both ended when the check ends, whatever way it ends.
#
#   check_begin NAME      makes a prefix of the check's own and WORK, an empty folder for its files
#   check_display         starts an X server of the check's own (DISPLAY)
#   fail MESSAGE          reports and ends the check
#   shows_its_window FOLDER WHAT   the kubocvet.exe there shows its window and ends cleanly when closed
#
# The prefixes are hard-linked copies of one template, in the folder of the prefix that ./check
# exports or else in KUBOCVET_WINE_PREFIXES, which the build sets.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../../scripts/wine.sh"
source "$here/../../../scripts/display.sh"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

check_end() {
    local status=$?
    if [ -n "${CHECK_PREFIX:-}" ]; then
        # Every wine process of this check's prefix and its server, and only those.
        WINEPREFIX=$CHECK_PREFIX wineserver -k 2>/dev/null || true
    fi
    stop_xvfb
    # A passed check leaves nothing; a failed one keeps its folder to look at.
    if [ "$status" -eq 0 ] && [ -n "${WORK:-}" ]; then
        rm -rf "$WORK" "${CHECK_PREFIX:-}"
    fi
    exit "$status"
}

# The folder of the prefixes: beside the prepared prefix that ./check exports, to share its
# template, or else the build's own.
wine_prefixes() {
    if [ -n "${WINEPREFIX:-}" ] && [ -f "$(dirname "$WINEPREFIX")/template/.ready" ]; then
        KUBOCVET_WINE_PREFIXES=$(dirname "$WINEPREFIX")
    fi
    : "${KUBOCVET_WINE_PREFIXES:?the folder of the wine prefixes, set by the build}"
}

check_begin() {
    local name=$1
    wine_prefixes
    # The prefix beside the others, for the template; the check's own files next to it.
    WORK=$KUBOCVET_WINE_PREFIXES/$name.files
    trap check_end EXIT
    # A check stopped by ctest's timeout cleans up as well.
    trap 'exit 143' TERM INT
    rm -rf "$WORK"
    mkdir -p "$WORK/files"
    wine_prefix "$KUBOCVET_WINE_PREFIXES/$name" || fail "no wine prefix in $KUBOCVET_WINE_PREFIXES"
    CHECK_PREFIX=$WINEPREFIX
}

# Each check on an X server of its own: a window of one check takes no keyboard focus from
# another's, however ctest runs them side by side.
check_display() {
    start_xvfb "$WORK/x" || fail "no X server"
}

# wait_gone PID SECONDS: waits for a process of this check to end; its exit status is the
# process's, 124 when it did not end in time.
wait_gone() {
    local pid=$1 seconds=$2 i
    for i in $(seq $((seconds * 20))); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; return; }
        sleep 0.05
    done
    return 124
}

# shows_its_window FOLDER WHAT: the kubocvet.exe in FOLDER, started there, shows its window, and
# ends with exit code 0 when it is closed.
shows_its_window() {
    local folder=$1 what=$2 game
    (cd "$folder" && exec wine kubocvet.exe) &
    game=$!
    python3 "$here/screen.py" wait-window "Кубоцвет " 30 >/dev/null \
        || fail "$what shows no window"
    wine taskkill /IM kubocvet.exe >/dev/null 2>&1 || fail "$what is not running"
    wait_gone "$game" 10 || fail "$what did not end with exit code 0 when closed"
    echo "$what starts and shows its window"
}
