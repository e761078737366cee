# What the checks of the game on real desktops share: a work folder removed at the end with every
# process started, private X servers, openbox, and the game itself. Sourced with $build set.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/checks.sh"
game=$build/kubocvet
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING WAYLAND_DISPLAY
# Under the sanitizers: the system's libraries have findings of their own on these paths
# (xkbcommon's strndup of a counted string, the Wayland plugin's allocations kept until exit);
# the offscreen suites check the game's own code with every check on.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:detect_leaks=0"
fi
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

# start_x SIZE DPI [DEPTH]: an X server of SIZE (WxH) and DEPTH bits per pixel (24 unless
# given) whose desktop asks for DPI; sets DISPLAY and xserver.
start_x() {
    start_xvfb "$work/x.$RANDOM" "${1}x${3:-24}" || fail "Xvfb did not start"
    xserver=$XVFB_PID
    pids+=("$xserver")
    echo "Xft.dpi: $2" | xrdb -nocpp -merge
    xrdb -query | grep -qx "Xft.dpi:[[:space:]]*$2" || fail "the server on $DISPLAY does not ask for $2 dpi"
}

# start_wm: openbox on DISPLAY, once it has taken over the screen and framed the windows already
# there. It announces itself (_NET_SUPPORTING_WM_CHECK) before it looks for those windows, and a
# window whose map request reaches it in between is never mapped; the command it is given to
# start runs only once it is ready for new windows.
start_wm() {
    local ready=$work/wm-ready.$RANDOM
    openbox --startup "touch $ready" >/dev/null 2>&1 &
    pids+=($!)
    local i
    for i in $(seq 200); do
        [ -e "$ready" ] && return 0
        sleep 0.05
    done
    fail "openbox did not take over $DISPLAY"
}

# The main window by its title's stable start (the whole title is the window suite's), and the
# game-over box by its title.
main_title='^Кубоцвет '
box_title='^Кубоцвет$'

# find_window TITLE_REGEX: the id of the first window whose name matches, waiting up to 10 s.
find_window() {
    local i id
    for i in $(seq 100); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# activate ID: gives the window the focus through the window manager, asking again where a
# request goes unanswered for five seconds: `xdotool windowactivate --sync` alone waits for
# good.
activate() {
    local try
    for try in 1 2 3; do
        timeout 5 xdotool windowactivate --sync "$1" && return 0
    done
    fail "the window manager never activated window $1"
}

# The game in $work (where a core would land), its status in game_status once it ends.
start_game() {
    (cd "$work" && ulimit -c unlimited && exec "$game") 2>"$work/game.err" &
    game_pid=$!
    find_window "$main_title" >/dev/null || fail "the game's window did not appear"
    sleep 0.3
}
end_status() {
    local status=0
    wait "$game_pid" || status=$?
    ls "$work"/core* >/dev/null 2>&1 && fail "$1: a core was dumped"
    [ "$status" -eq "$2" ] || fail "$1: exit status $status, expected $2 ($(tail -1 "$work/game.err"))"
    echo "ok: $1 ends with status $status and no core"
}

outer_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

