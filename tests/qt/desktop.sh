#!/usr/bin/env bash
# The game on real desktops, each on servers of its own, on displays chosen with -displayfd so
# that runs never collide. Usage: desktop.sh SCENARIO BUILD_DIR
#   scale    Xvfb at 96, 144, 192 and 288 dpi: the window's size, and the suite's pixel checks
#   exit     the X server killed, the signals, the window closed with and without the box
#   keys     Space held into the end of a game, then fresh keys, as real X key events
#   wm       maximise, restore and resize under openbox
#   wayland  the game on a headless weston
set -euo pipefail
source "$(dirname "$0")/../../scripts/display.sh"
scenario=$1
build=$2
game=$build/kubocvet
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING WAYLAND_DISPLAY
# Under the sanitizers: the system's libraries have findings of their own on these paths
# (xkbcommon's strndup of a counted string, the Wayland plugin's allocations kept until exit);
# the offscreen suites check the game's own code with every check on.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:detect_leaks=0"
fi
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

# start_x SIZE DPI: an X server of SIZE (WxH) whose desktop asks for DPI; sets DISPLAY and xserver.
start_x() {
    start_xvfb "$work/x.$RANDOM" "${1}x24" || fail "Xvfb did not start"
    xserver=$XVFB_PID
    pids+=("$xserver")
    echo "Xft.dpi: $2" | xrdb -nocpp -merge
    xrdb -query | grep -qx "Xft.dpi:[[:space:]]*$2" || fail "the server on $DISPLAY does not ask for $2 dpi"
}

# start_wm: openbox on DISPLAY, once it has taken over the screen; a window mapped before
# that would stay unframed until the window manager got round to it.
start_wm() {
    openbox >/dev/null 2>&1 &
    pids+=($!)
    local i
    for i in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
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

case $scenario in
scale)
    # dpi, screen, expected size of the window (no window manager: no frame), and the scale the
    # suite must see; where the desktop's scale would not fit, the game steps down by itself
    # when it starts (the suite does not start as the program does: "-", not run)
    while read -r dpi screen size scale; do
        start_x "$screen" "$dpi"
        start_game
        id=$(find_window "$main_title")
        [ "$(outer_size "$id")" = "$size" ] || fail "at $dpi dpi on $screen the window is $(outer_size "$id"), not $size"
        echo "ok: $dpi dpi on $screen: $size"
        if [ "$dpi" = 96 ]; then
            xprop -id "$id" _NET_WM_ICON_NAME | grep -qF '"Кубоцвет"' || fail "the icon name is not the application's title"
            echo "ok: the icon name is the title"
        fi
        kill "$game_pid"; wait "$game_pid" || true
        [ "$scale" = - ] || KUBOCVET_EXPECT_SCALE=$scale QT_QPA_PLATFORM=xcb "$build/tests/qt/desktop_test" --gtest_brief=1 \
            --gtest_filter='Scale.*:GameOverBox.*' || fail "the window at $dpi dpi"
        kill "$xserver"
    done <<'TABLE'
96 1600x1300 540x590 1
144 1600x1300 540x590 1
192 1600x1300 1080x1180 2
288 2400x2000 1620x1770 3
288 1600x1300 1080x1180 -
192 1024x768 540x590 -
TABLE
    ;;
exit)
    start_x 1600x1300 96
    start_game
    kill "$xserver"
    end_status "the X server killed under the game" 1
    start_x 1600x1300 96
    for signal in TERM INT HUP; do
        start_game
        kill -s "$signal" "$game_pid"
        end_status "SIG$signal" $((128 + $(kill -l "$signal")))
    done
    start_wm
    start_game
    xdotool windowactivate --sync "$(find_window "$main_title")" key alt+F4
    end_status "the window closed" 0
    start_game
    xdotool windowactivate --sync "$(find_window "$main_title")" keydown space
    find_window "$box_title" >/dev/null || fail "no game-over box"
    xdotool keyup space key alt+F4
    sleep 0.5
    xdotool search --name "$box_title" >/dev/null && fail "the box did not close"
    xdotool windowactivate --sync "$(find_window "$main_title")" key alt+F4
    end_status "the window closed after the box" 0
    start_game
    xdotool windowactivate --sync "$(find_window "$main_title")" keydown space
    find_window "$box_title" >/dev/null || fail "no game-over box"
    xdotool keyup space
    kill "$xserver"
    end_status "the X server killed while the box is open" 1
    ;;
keys)
    start_x 1600x1300 96
    start_wm
    for key in space Return Escape; do
        start_game
        main=$(find_window "$main_title")
        xdotool windowactivate --sync "$main" keydown space
        box=$(find_window "$box_title") || fail "holding Space did not end the game"
        sleep 1                 # the key repeats into the open box
        xdotool keyup space
        sleep 0.5
        xdotool search --name "$box_title" >/dev/null || fail "the held Space closed the box"
        xdotool key "$key"
        sleep 0.5
        xdotool search --name "$box_title" >/dev/null && fail "a fresh $key left the box open"
        kill -0 "$game_pid" || fail "the game ended with the box"
        echo "ok: Space held into the end leaves the box open; a fresh $key closes it"
        kill "$game_pid"; wait "$game_pid" || true
    done
    ;;
wm)
    start_x 1600x1300 96
    start_wm
    QT_QPA_PLATFORM=xcb "$build/tests/qt/desktop_wm_test" --gtest_brief=1
    ;;
wayland)
    weston --backend=headless-backend.so --socket=kubocvet --width=1600 --height=1300 --idle-time=0 \
        >"$work/weston.log" 2>&1 &
    pids+=($!)
    for i in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/kubocvet" ] && break; sleep 0.05; done
    [ -S "$XDG_RUNTIME_DIR/kubocvet" ] || fail "weston did not start: $(tail -3 "$work/weston.log")"
    unset DISPLAY
    KUBOCVET_EXPECT_PLATFORM=wayland WAYLAND_DISPLAY=kubocvet QT_QPA_PLATFORM=wayland \
        "$build/tests/qt/desktop_test" --gtest_brief=1 --gtest_filter='Scale.*'
    ;;
*)
    fail "no scenario $scenario"
    ;;
esac
