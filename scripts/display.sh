# Says in one line when the display the environment names cannot be reached, before anything
# is built. Sourced by ./play.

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
