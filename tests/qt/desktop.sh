#!/usr/bin/env bash
# The game on real desktops, each on servers of its own, on displays chosen with -displayfd so
# that runs never collide. Usage: desktop.sh SCENARIO BUILD_DIR
#   scale    Xvfb at 96, 144, 192 and 288 dpi: the window's size, and the suite's pixel checks
#   exit     the X server killed, the signals, the window closed with and without the box
#   keys     Space held into the end of a game, then fresh keys, as real X key events
#   wm       maximise, restore and resize under openbox
#   wayland  the game on a headless weston
set -euo pipefail
scenario=$1
build=$2
source "$(dirname "$0")/desktop_common.sh"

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
    activate "$(find_window "$main_title")"
    xdotool key alt+F4
    end_status "the window closed" 0
    start_game
    activate "$(find_window "$main_title")"
    xdotool keydown space
    find_window "$box_title" >/dev/null || fail "no game-over box"
    xdotool keyup space key alt+F4
    sleep 0.5
    xdotool search --name "$box_title" >/dev/null && fail "the box did not close"
    activate "$(find_window "$main_title")"
    xdotool key alt+F4
    end_status "the window closed after the box" 0
    start_game
    activate "$(find_window "$main_title")"
    xdotool keydown space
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
        activate "$main"
        xdotool keydown space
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
