#!/usr/bin/env bash
# The game at the edges of the desktop, each on X servers of its own.
# Usage: desktop_edges.sh SCENARIO BUILD_DIR
#   small   screens smaller than the window, under openbox: the frame's top-left corner stays
#           in the work area
#   depth   screens of 8, 16 and 24 bits per pixel: drawn, or refused in one line
#   fonts   no face at all, only a face that stands in, the usual faces: one line where no
#           face can draw the texts, nothing otherwise
#   taken   the main window destroyed by another client, with and without the box open
#   guard   real keys into the game-over box within and past its guard time
#   dialog  what openbox is told of the game-over box
set -euo pipefail
scenario=$1
build=$2
source "$(dirname "$0")/desktop_common.sh"

# frame_place ID: the frame's top-left corner on the root, as "X Y", from the window's place
# and the frame's extents.
frame_place() {
    local x y left top
    read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
    read -r left top < <(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F' = ' '{split($2, e, ", "); print e[1], e[3]}')
    echo "$((x - ${left:-0})) $((y - ${top:-0}))"
}

# A box open over the game: Space held into the end of a game, then let go. Sets main and box.
open_box() {
    main=$(find_window "$main_title") || fail "no main window"
    activate "$main"
    xdotool keydown space
    box=$(find_window "$box_title") || fail "holding Space did not end the game"
    xdotool keyup space
}

case $scenario in
small)
    # screen, where the frame's top-left corner must be: centred across, where the window
    # fits across, and at the top of the work area where it does not fit down
    while read -r screen place; do
        start_x "$screen" 96
        start_wm
        start_game
        id=$(find_window "$main_title")
        read -r -a area < <(xprop -root _NET_WORKAREA | awk -F' = ' '{gsub(",", ""); print $2}')
        [ "${area[0]} ${area[1]}" = "0 0" ] || fail "on $screen the work area starts at ${area[0]} ${area[1]}"
        for i in $(seq 50); do [ "$(frame_place "$id")" = "$place" ] && break; sleep 0.1; done
        [ "$(frame_place "$id")" = "$place" ] || { cat "$work/game.err" >&2; fail "on $screen the frame is at $(frame_place "$id"), not $place"; }
        echo "ok: on $screen the frame is at $place"
        kill "$game_pid"; wait "$game_pid" || true
        kill "$xserver"
    done <<'TABLE'
640x480 50 0
320x240 0 0
1600x1300 530 355
TABLE
    ;;
depth)
    for depth in 8 16 24; do
        start_x 1600x1300 96 "$depth"
        if [ "$depth" -lt 16 ]; then
            status=0
            timeout 20 "$game" 2>"$work/game.err" || status=$?
            [ "$status" -eq 1 ] || fail "at $depth bits per pixel the game ended with status $status, not 1"
            [ "$(wc -l <"$work/game.err")" -eq 1 ] && grep -q 'at least 16 bits per pixel' "$work/game.err" \
                || fail "at $depth bits per pixel the game said: $(head -c 300 "$work/game.err")"
            echo "ok: at $depth bits per pixel one line and status 1: $(cat "$work/game.err")"
        else
            start_game
            kill "$game_pid"; wait "$game_pid" || true
            grep -q QPainter "$work/game.err" && fail "at $depth bits per pixel: $(grep -m1 QPainter "$work/game.err")"
            # The window on this screen shows the well and the preview as exactly as the depth allows.
            QT_QPA_PLATFORM=xcb "$build/tests/qt/desktop_test" --gtest_brief=1 \
                --gtest_filter='Scale.TheSurfacesAreThePictureAtScaleOneEnlargedBlockByBlock' \
                || fail "the window at $depth bits per pixel"
            echo "ok: at $depth bits per pixel the window shows the game's surfaces"
        fi
        kill "$xserver"
    done
    ;;
fonts)
    start_x 1600x1300 96
    mkdir "$work/fonts"
    # the faces fontconfig is given, and whether the game must say it cannot draw its texts
    while read -r name folders says; do
        conf=$work/fonts/$name.conf
        {
            echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
            [ "$folders" = - ] || for folder in ${folders//,/ }; do echo "<dir>$folder</dir>"; done
            echo "<cachedir>$work/fonts/cache</cachedir></fontconfig>"
        } >"$conf"
        FONTCONFIG_FILE=$conf start_game
        kill -0 "$game_pid" || fail "with $name the game did not go on"
        kill "$game_pid"; wait "$game_pid" || true
        said=$(grep '^kubocvet:' "$work/game.err" || true)
        if [ "$says" = yes ]; then
            [ "$(echo "$said" | wc -l)" -eq 1 ] && [[ $said == *'"Liberation Sans"'*fonts-liberation2* ]] \
                || fail "with $name the game said: ${said:-nothing}"
            echo "ok: with $name one line: $said"
        else
            [ -z "$said" ] || fail "with $name the game said: $said"
            echo "ok: with $name nothing said"
        fi
    done <<'TABLE'
no-face - yes
a-stand-in /usr/share/fonts/truetype/dejavu no
the-game's-face /usr/share/fonts/truetype/liberation2,/usr/share/fonts/truetype/dejavu no
TABLE
    ;;
taken)
    # ends_by_itself WHAT: the game ends within ten seconds, as when the window manager closes it
    ends_by_itself() {
        for i in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$game_pid" 2>/dev/null && fail "$1: the game runs on with no window"
        end_status "$1" 0
    }
    start_x 1600x1300 96
    start_wm
    start_game
    xdotool windowclose "$(find_window "$main_title")"
    ends_by_itself "the window destroyed by another client"
    start_game
    open_box
    sleep 0.5
    xdotool windowclose "$main"
    ends_by_itself "the window destroyed by another client while the box is open"
    ;;
guard)
    start_x 1600x1300 96
    start_wm
    QT_QPA_PLATFORM=xcb "$build/tests/qt/box_guard_test" --gtest_brief=1
    ;;
dialog)
    start_x 1600x1300 96
    start_wm
    start_game
    open_box
    sleep 0.5
    types=$(xprop -id "$box" _NET_WM_WINDOW_TYPE)
    [[ $types == *"= _NET_WM_WINDOW_TYPE_DIALOG"* ]] || fail "the box is not first of all a dialog: $types"
    xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the box is not modal"
    xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" || fail "the box does not belong to the game's window"
    # The Motif hints: which functions and decorations the box asks for; minimise is 8 and 32,
    # maximise 16 and 64.
    read -r flags functions decorations _ < <(xprop -id "$box" _MOTIF_WM_HINTS | awk -F' = ' '{gsub(",", ""); print $2}')
    (( flags & 3 )) && ! (( functions & (1 | 8 | 16) )) && ! (( decorations & (1 | 32 | 64) )) \
        || fail "the box's Motif hints offer to minimise or maximise it: $flags $functions $decorations"
    xprop -id "$box" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE && fail "openbox lets the box be maximised"
    echo "ok: the box is a modal dialog of the game's window that asks for neither minimise nor maximise"
    ;;
*)
    fail "no scenario $scenario"
    ;;
esac
