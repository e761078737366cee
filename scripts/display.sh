# A private X server for checks that need a screen: sourced by ./check and the scripts that
# run windows. Xvfb picks a free display number itself (-displayfd), so two runs never share one.

# start_xvfb LOGDIR [SCREEN [OPTION...]]: starts Xvfb, exports DISPLAY and XVFB_PID; SCREEN is
# WxHxD, the options are Xvfb's own (-nocursor, say).
start_xvfb() {
    local dir=$1 screen=${2:-1280x1024x24}
    shift $(($# < 2 ? $# : 2))
    mkdir -p "$dir"
    : >"$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$dir/display" 2>"$dir/xvfb.log" &
    XVFB_PID=$!
    local _
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { cat "$dir/xvfb.log" >&2; return 1; }
        sleep 0.1
    done
    [ -s "$dir/display" ] || { echo "Xvfb did not start; see $dir/xvfb.log" >&2; return 1; }
    DISPLAY=:$(head -n 1 "$dir/display")
    export DISPLAY XVFB_PID
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}
