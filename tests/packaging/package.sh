#!/usr/bin/env bash
# Checks of the Debian package that scripts/debian-package made, from outside.
# Usage: package.sh CHECK BUILD_DIR [ARG...]
#   lintian       lintian, pedantic and with its infos, says nothing at all
#   hardening     hardening-check passes on the packaged program, and the release was built
#                 with every hardening flag of dpkg-buildflags
#   depends       Depends names the owner of every library the program needs and nothing
#                 else but the font and the Wayland platform, and installing what it names
#                 brings every library the program and Qt's X11 and Wayland platforms load
#   starts        the packaged program, unpacked into a root of its own, opens its window
#   no-shlibdeps  without dpkg-shlibdeps on the PATH, CPack fails with the line that says
#                 what to install, and makes no package
#   reproducible  SOURCE: a copy of SOURCE, built elsewhere, later, with another umask, time
#                 zone and locale, gives the same bytes; diffoscope shows where it does not
set -euo pipefail
check=$1 build=$2
shift 2
source "$(dirname "$0")/../../scripts/checks.sh"

debs=("$build"/kubocvet_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $build: ${debs[*]}"
deb=${debs[0]}
root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/kubocvet
[ -x "$program" ] || fail "the package has no /usr/games/kubocvet"

# owners FILE...: writes $work/owners.map, "path package" a line, for every file some package
# installed, asking dpkg once; with a merged /usr dpkg may know a file by either name.
owners() {
    local path
    for path in "$@"; do
        echo "$path"
        case $path in /usr/*) echo "${path#/usr}" ;; *) echo "/usr$path" ;; esac
        realpath "$path"
    done | sort -u >"$work/asked"
    xargs dpkg -S <"$work/asked" 2>/dev/null | sed -n 's/^\([^:,]*\)\(:[^ ]*\)\?: \(.*\)$/\3 \1/p' >"$work/owned" || true
    for path in "$@"; do
        local alt
        case $path in /usr/*) alt=${path#/usr} ;; *) alt=/usr$path ;; esac
        awk -v a="$path" -v b="$alt" -v c="$(realpath "$path")" -v p="$path" \
            '$1 == a || $1 == b || $1 == c {print p, $2; exit}' "$work/owned"
    done >"$work/owners.map"
}
# owner FILE: the package that installed FILE, from the last owners.
owner() { awk -v p="$1" '$1 == p {print $2; exit}' "$work/owners.map"; }
# loaded ELF...: every library the dynamic loader resolves for the files, one path a line.
loaded() {
    local file
    for file in "$@"; do
        ldd "$file" | awk '$2 == "=>" && $3 ~ /^\// {print $3} $1 ~ /^\// {print $1}'
    done | sort -u
}

case $check in
lintian)
    lintian --pedantic --display-info --display-experimental "$deb" >"$work/lint" 2>&1 \
        || { cat "$work/lint"; fail "lintian failed"; }
    # lintian warns when it runs as root; that is about this machine, not the package.
    grep -v '^running with root privileges is not recommended!$' "$work/lint" >"$work/tags" || true
    if [ -s "$work/tags" ]; then cat "$work/tags"; fail "lintian has something to say"; fi
    echo "ok: lintian --pedantic --display-info --display-experimental: nothing"
    ;;
hardening)
    # Debian 12's C start files carry no marking of control flow protection, so no program
    # linked on it can have one: that check alone is left out.
    hardening-check --nocfprotection "$program" || fail "hardening-check"
    # What the release was compiled and linked with, from the build's own rules.
    flags=$(awk '/^build CMakeFiles\/kubocvet.dir\/window\/Main.cpp.o:/ {f=1; next}
                 f && /^  FLAGS = / {sub(/^  FLAGS = /, ""); print; exit}' "$build/build.ninja")
    link=$(awk '/^build kubocvet:/ {f=1; next}
                f && /^  LINK_FLAGS = / {sub(/^  LINK_FLAGS = /, ""); print; exit}' "$build/build.ninja")
    [ -n "$flags" ] && [ -n "$link" ] || fail "no compile or link flags of the program in $build/build.ninja"
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    for kind in CPPFLAGS CXXFLAGS LDFLAGS; do
        for flag in $(dpkg-buildflags --get $kind); do
            # The optimisation, the debug information and the path mapping are not hardening.
            case $flag in -g|-O*|-ffile-prefix-map=*) continue ;; esac
            [ $kind = LDFLAGS ] && have=$link || have=$flags
            [[ " $have " == *" $flag "* ]] || fail "the release lacks $flag of dpkg-buildflags' $kind"
        done
    done
    echo "ok: built with every hardening flag of dpkg-buildflags: $flags | $link"
    ;;
depends)
    field=$(dpkg-deb --field "$deb" Depends)
    echo "Depends: $field"
    # The names alone, one a line, without versions.
    sed 's/([^)]*)//g; s/[,|]/\n/g' <<<"$field" | tr -d ' ' | grep . | sort -u >"$work/depends"
    # The font the texts were laid out in and Qt's Wayland platform are no library of the
    # program's: they are named by hand.
    printf '%s\n' fonts-liberation2 qt6-wayland >"$work/declared"
    readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$work/needed"
    [ -s "$work/needed" ] || fail "the program needs no library at all?"
    plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/platforms
    platforms=("$plugins/libqxcb.so" "$plugins/libqwayland-generic.so")
    for plugin in "${platforms[@]}"; do [ -f "$plugin" ] || fail "no $plugin here to check"; done
    loaded "$program" "${platforms[@]}" >"$work/loaded"
    owners $(cat "$work/loaded") "${platforms[@]}"
    : >"$work/owners"
    while read -r lib; do
        path=$(ldd "$program" | awk -v lib="$lib" '$1 == lib && $2 == "=>" {print $3}')
        [ -n "$path" ] || fail "$lib, which the program needs, is not found here"
        pkg=$(owner "$path")
        [ -n "$pkg" ] || fail "no package owns $path"
        grep -qx "$pkg" "$work/depends" || fail "the program needs $lib from $pkg, which Depends does not name"
        echo "$pkg" >>"$work/owners"
    done <"$work/needed"
    extra=$(sort -u "$work/owners" "$work/declared" | comm -23 "$work/depends" -)
    [ -z "$extra" ] || fail "Depends names what the program does not need: $extra"
    echo "ok: every library the program needs comes from a package in Depends: $(sort -u "$work/owners" | tr '\n' ' ')"

    # What installing the package brings on a machine that has nothing else: the packages of
    # Depends and everything they depend on in turn.
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances $(cat "$work/depends") 2>/dev/null \
        | grep -v '^ ' | tr -d '<>' | sed 's/:.*//' | sort -u >"$work/closure"
    grep -qx libqt6widgets6 "$work/closure" || fail "installing the package would not bring libqt6widgets6"
    for plugin in "${platforms[@]}"; do
        pkg=$(owner "$plugin")
        grep -qx "$pkg" "$work/closure" || fail "installing the package would not bring $pkg, which holds $plugin"
    done
    count=0
    while read -r lib; do
        pkg=$(owner "$lib")
        [ -n "$pkg" ] || fail "no package owns $lib"
        grep -qx "$pkg" "$work/closure" || fail "$lib is loaded but comes from $pkg, which installing the package would not bring"
        count=$((count + 1))
    done <"$work/loaded"
    echo "ok: the $count libraries that the program and its X11 and Wayland platforms load all come with the package's dependencies"
    ;;
starts)
    export XDG_RUNTIME_DIR=$work/run HOME=$work/home
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
    fd=$work/display
    Xvfb -displayfd 3 -screen 0 1600x1300x24 -nolisten tcp -noreset 3>"$fd" >"$work/xvfb.log" 2>&1 &
    xserver=$!
    pids+=("$xserver")
    for _ in $(seq 100); do [ -s "$fd" ] && break; sleep 0.05; done
    [ -s "$fd" ] || fail "Xvfb did not start"
    export DISPLAY=:$(cat "$fd")
    xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY cannot be opened: $(tail -3 "$work/xvfb.log")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    "$program" 2>"$work/game.err" &
    game=$!
    pids+=("$game")
    id=
    for _ in $(seq 100); do
        id=$(xdotool search --name '^Кубоцвет 1' 2>/dev/null | head -1) && [ -n "$id" ] && break
        if ! kill -0 "$game" 2>/dev/null; then
            cat "$work/game.err" >&2
            kill -0 "$xserver" 2>/dev/null || echo "the X server on $DISPLAY is gone: $(tail -3 "$work/xvfb.log")" >&2
            fail "the packaged program ended before its window appeared"
        fi
        sleep 0.1
    done
    [ -n "$id" ] || fail "the packaged program's window did not appear"
    [ "$(readlink "/proc/$game/exe")" = "$program" ] || fail "the window is not the unpacked program's"
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' || fail "the window is not shown"
    size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = 540x590 ] || fail "the window is $size, not 540x590"
    sleep 1
    kill -0 "$game" 2>/dev/null || fail "the packaged program ended a second after its window appeared"
    echo "ok: the unpacked /usr/games/kubocvet shows its window, $size, titled $(xdotool getwindowname "$id")"
    ;;
no-shlibdeps)
    # The PATH of this check with every program but dpkg-shlibdeps.
    mkdir "$work/bin"
    IFS=: read -ra dirs <<<"$PATH"
    for dir in "${dirs[@]}"; do
        # The first of a name on the PATH is the one that counts; ln leaves later ones alone.
        [ -d "$dir" ] && ln -s "$dir"/* "$work/bin/" 2>/dev/null || true
    done
    rm -f "$work/bin/dpkg-shlibdeps"
    mkdir "$work/out"
    status=0
    (cd "$build" && PATH=$work/bin cpack -G DEB -B "$work/out") >"$work/log" 2>&1 || status=$?
    cat "$work/log"
    [ "$status" -ne 0 ] || fail "CPack made the package without dpkg-shlibdeps"
    grep -qx "  install dpkg-dev: the package's Depends come from its dpkg-shlibdeps" "$work/log" \
        || fail "the failure does not say to install dpkg-dev"
    ! ls "$work/out"/*.deb >/dev/null 2>&1 || fail "a package was made all the same"
    echo "ok: without dpkg-shlibdeps no package, and the line that says what to install"
    ;;
reproducible)
    source=$1
    # Another place, at another depth; the copy's history is the tree's own, which dates it.
    copy=$work/elsewhere/at/another/depth/kubocvet
    mkdir -p "$copy"
    tar -C "$source" -c --exclude=./build --exclude=./.git . | tar -x -C "$copy"
    if gitdir=$(git -C "$source" rev-parse --absolute-git-dir 2>/dev/null); then
        echo "gitdir: $gitdir" >"$copy/.git"
    fi
    (cd "$copy" && umask 002 && TZ=Asia/Vladivostok LC_ALL=C.UTF-8 scripts/debian-package "$work/b") \
        >"$work/b.log" 2>&1 || { cat "$work/b.log"; fail "the second build failed"; }
    second=$(echo "$work"/b/kubocvet_*.deb)
    if ! cmp "$deb" "$second"; then
        diffoscope --text - "$deb" "$second" || true
        fail "two builds of the same tree give different packages"
    fi
    echo "ok: built again in $copy, the package is byte for byte the same: $(sha256sum <"$deb" | cut -d' ' -f1)"
    ;;
*)
    fail "no check $check"
    ;;
esac
