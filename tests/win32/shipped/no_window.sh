#!/usr/bin/env bash
# The real program on a wine desktop that has no display driver, where no window can be made,
# as happens to a program started on a display just after a prefix was made without one: it
# says so in one line on standard error and ends with exit code 1.
#   no_window.sh KUBOCVET_EXE
set -euo pipefail
source "$(dirname "$0")/common.sh"
exe=$1

# No X server of its own: the one whose id the caller exported is not this check's to end.
XVFB_PID=
check_begin no_window
cp "$exe" "$WORK/files/kubocvet.exe"
# No DISPLAY: the prefix's desktop, started by the program itself, has no driver to draw with.
status=0
(cd "$WORK/files" && unset DISPLAY WAYLAND_DISPLAY && exec timeout 60 wine kubocvet.exe) \
    >"$WORK/out" 2>"$WORK/err" || status=$?
# wine's own advice on a missing 32-bit part is not the program's.
grep -v -e 'wine32' -e 'multiarch' -e 'dpkg --add-architecture' -e 'apt-get install' "$WORK/err" >"$WORK/said" || true
cat "$WORK/said"
[ "$status" -ne 124 ] || fail "the program did not end within 60 s"
[ "$status" -eq 1 ] || fail "the program ended with exit code $status, not 1"
[ "$(wc -l <"$WORK/said")" -eq 1 ] || fail "the program wrote $(wc -l <"$WORK/said") lines on standard error, not one"
grep -q "^kubocvet: cannot make a form's window (CreateWindowExW): " "$WORK/said" ||
    fail "the line does not name the window that could not be made"
echo "no window can be made: one line on standard error, exit code 1"
