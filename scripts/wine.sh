# Windows programs under wine, quietly and unattended: sourced by ./check and the Windows checks.

# No Mono or Gecko prompt, no menu entries written into the user's desktop, and a crash ends
# the program with an exit code instead of opening a debugger dialog that waits forever.
wine_quiet_env() {
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
    export WINEARCH=win64
}

# wine_prefix DIR: exports WINEPREFIX=DIR, a fresh prefix. The first one made under the same
# parent folder is kept as a template; later ones are hard-linked copies of it, which take
# well under a second where a new prefix takes ten.
wine_prefix() {
    local dir template
    dir=$(realpath -m "$1")
    template="$(dirname "$dir")/template"
    wine_quiet_env
    if [ ! -f "$template/.ready" ]; then
        rm -rf "$template"
        mkdir -p "$template"
        WINEPREFIX="$template" wineboot --init >/dev/null 2>&1 || { echo "wineboot failed in $template" >&2; return 1; }
        # Wine draws the window frame itself, so a window's outer size is the one it asked for
        # even without a window manager, and closing a window does not stall.
        WINEPREFIX="$template" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        # Tahoma and Marlett for the system's texts and the caption buttons.
        local font
        for font in /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/marlett.ttf; do
            [ -f "$font" ] && cp "$font" "$template/drive_c/windows/Fonts/"
        done
        WINEPREFIX="$template" wineserver -w
        touch "$template/.ready"
    fi
    rm -rf "$dir"
    cp -al "$template" "$dir"
    # wine rewrites its registry files in place: hard-linked, every prefix would write into
    # the template's registry and into each other's.
    local reg
    for reg in "$dir"/*.reg; do
        rm -f "$reg"
        cp -p "$template/$(basename "$reg")" "$reg"
    done
    export WINEPREFIX="$dir"
}

# wine_desktop: starts the prefix's server, its services and its desktop process, and keeps
# them running until wine_stop. Started by a test program instead, they would inherit its
# output and hold it open after the program has ended, the services for as long as they run,
# the desktop for about a second, and ctest waits for that output to end.
wine_desktop() {
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
    wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &
    WINE_DESKTOP_PID=$!
}

# wine_stop: ends every program of the prefix, the desktop and the wine server.
wine_stop() {
    wineserver -k 2>/dev/null || true
    if [ -n "${WINE_DESKTOP_PID:-}" ]; then
        wait "$WINE_DESKTOP_PID" 2>/dev/null || true
        WINE_DESKTOP_PID=
    fi
}
