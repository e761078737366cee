#!/usr/bin/env bash
# What ./play and the checks' own scripts do before anything is built: where the build goes
# when the checkout cannot be written, and the one line ./play says when it cannot show the
# game. Usage: scripts.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A checkout of just the scripts, in FOLDER.
copy_scripts() {
    mkdir -p "$1/scripts"
    cp "$source_dir/play" "$1/"
    cp "$source_dir/scripts/packages.sh" "$source_dir/scripts/display.sh" "$1/scripts/"
}

# Runs bash -c SCRIPT in FOLDER as a user for whom a folder without write permission is one:
# root may write anywhere, so root becomes nobody.
as_user() {
    local folder=$1 script=$2
    shift 2
    if [ "$(id -u)" -eq 0 ]; then
        (cd "$folder" && setpriv --reuid=nobody --regid=nogroup --clear-groups env "$@" bash -c "$script")
    else
        (cd "$folder" && env "$@" bash -c "$script")
    fi
}

# -- Where the build goes ----------------------------------------------------------------------
copy_scripts "$work/writable"
chmod -R a+rX "$work"
[ "$(cd "$work/writable" && source scripts/packages.sh && build_dir play 2>&1)" = build/play ] \
    || fail "a writable checkout does not build in build/play"

copy_scripts "$work/read-only"
mkdir -m 777 "$work/home" "$work/cache"
chmod -R a-w "$work/read-only"
chmod a+rx "$work"
out=$(as_user "$work/read-only" 'source scripts/packages.sh && build_dir play' HOME="$work/home" 2>"$work/said") \
    || fail "a read-only checkout with a writable home gives no build folder: $(cat "$work/said")"
case $out in
    "$work/home/.cache/kubocvet/"*/play) ;;
    *) fail "a read-only checkout builds in $out, not under ~/.cache/kubocvet" ;;
esac
[ -d "$out" ] || fail "the cache folder $out was not made"
[ "$(wc -l <"$work/said")" -eq 1 ] && grep -q "cannot be written; building in $out" "$work/said" \
    || fail "a read-only checkout should say where it builds, in one line: $(cat "$work/said")"

out=$(as_user "$work/read-only" 'source scripts/packages.sh && build_dir check' HOME="$work/home" \
      XDG_CACHE_HOME="$work/cache" 2>/dev/null)
case $out in
    "$work/cache/kubocvet/"*/check) ;;
    *) fail "XDG_CACHE_HOME is not used: $out" ;;
esac

chmod a-w "$work/home"
if as_user "$work/read-only" 'source scripts/packages.sh && build_dir play' HOME="$work/home/none" \
       2>"$work/said" >/dev/null; then
    fail "a read-only checkout and an unwritable cache still gave a build folder"
fi
[ "$(wc -l <"$work/said")" -eq 1 ] && grep -q "can be written" "$work/said" \
    || fail "neither folder writable should be said in one line: $(cat "$work/said")"
echo "ok: a read-only checkout builds in the cache folder, and says so in one line"

# -- ./play refuses what cannot show the game, before it builds anything -----------------------
expect_refusal() {
    local what=$1 expected=$2
    shift 2
    local status=0
    (cd "$work/writable" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" ./play) \
        >"$work/out" 2>"$work/said" || status=$?
    [ "$status" -eq 1 ] || fail "$what: ./play exits with $status, not 1"
    [ "$(wc -l <"$work/said")" -eq 1 ] && grep -q "$expected" "$work/said" \
        || fail "$what: ./play should say \"$expected\" in one line, said: $(cat "$work/said")"
    [ ! -e "$work/writable/build" ] || fail "$what: ./play began to build"
    echo "ok: $what: $(cat "$work/said")"
}
expect_refusal "no display" "no display"
# A display number that no server on this machine has taken.
absent=77
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done
expect_refusal "a display that is not there" "cannot open the display \":$absent\"" DISPLAY=:$absent
expect_refusal "a Wayland display that is not there" 'cannot open the Wayland display' \
    WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR="$work"
expect_refusal "the offscreen platform" "shows the window on no screen" DISPLAY=:0 QT_QPA_PLATFORM=offscreen
