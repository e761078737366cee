# Displays: whether the one the environment names can be reached (for ./play, before anything
# is built), and a private X server and session bus for the checks and benchmarks that need a
# screen or a desktop's session.

display_reachable() {
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        local socket=$WAYLAND_DISPLAY
        [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket"
        [ -S "$socket" ] && return 0
        if [ -z "${DISPLAY:-}" ]; then
            echo "kubocvet: cannot open the Wayland display \"$WAYLAND_DISPLAY\": there is no $socket" >&2
            return 1
        fi
    fi
    if [ -z "${DISPLAY:-}" ]; then
        echo "kubocvet: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); without a screen run it as: xvfb-run -a ./play" >&2
        return 1
    fi
    if command -v xdpyinfo >/dev/null 2>&1; then
        xdpyinfo >/dev/null 2>&1 && return 0
    elif [[ $DISPLAY =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
        [ -S "/tmp/.X11-unix/X${BASH_REMATCH[2]}" ] && return 0
    else
        return 0    # a display on another host: only opening it can tell
    fi
    echo "kubocvet: cannot open the display \"$DISPLAY\"" >&2
    return 1
}

# start_xvfb LOGDIR [SCREEN [OPTION...]]: starts Xvfb, exports DISPLAY and XVFB_PID; SCREEN is
# WxHxD, the options are Xvfb's own (-nocursor, say). The server keeps its resources when its
# last client leaves (-noreset), so a setting merged with xrdb is still there for the next one.
start_xvfb() {
    local dir=$1 screen=${2:-1280x1024x24}
    shift $(($# < 2 ? $# : 2))
    mkdir -p "$dir"
    : >"$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$dir/display" 2>"$dir/xvfb.log" &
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

# start_session_bus LOGDIR: a D-Bus session bus of the caller's own, as every desktop has one;
# exports DBUS_SESSION_BUS_ADDRESS and SESSION_BUS_PID. Without one, Qt's D-Bus thread forks
# at each start to try to launch one.
start_session_bus() {
    local dir=$1
    mkdir -p "$dir"
    # It forks away and prints its address and process, a line each.
    dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 >"$dir/bus" \
        || { echo "the session bus did not start" >&2; return 1; }
    SESSION_BUS_PID=$(sed -n 2p "$dir/bus")
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$dir/bus")
    [ -n "$SESSION_BUS_PID" ] && [ -n "$DBUS_SESSION_BUS_ADDRESS" ] \
        || { echo "the session bus did not say where it is" >&2; return 1; }
    export DBUS_SESSION_BUS_ADDRESS SESSION_BUS_PID
}

stop_session_bus() {
    [ -n "${SESSION_BUS_PID:-}" ] || return 0
    kill "$SESSION_BUS_PID" 2>/dev/null || true
    SESSION_BUS_PID=
}
