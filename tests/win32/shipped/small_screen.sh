#!/usr/bin/env bash
# Runs a Windows test program under wine inside a virtual desktop of WxH pixels, in a prefix and
# on an X server of the check's own: a virtual desktop leaves its size in the prefix's display
# settings, where every later program would find it. Passes when the program's report says
# that its tests ran and passed: the desktop's process, which starts the program, does not
# hand on the program's exit code.
#   small_screen.sh WxH PROGRAM [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
size=$1 program=$2
shift 2

check_begin "small_screen_$size"
check_display
cp "$program" "$WORK/files/test.exe"
(cd "$WORK/files" && timeout 100 wine explorer "/desktop=kubocvet$size,$size" test.exe --gtest_output=xml:report.xml "$@")
report=$WORK/files/report.xml
[ -f "$report" ] || fail "no report from the program in the $size desktop"
grep -o '<testcase [^>]*\|<property [^>]*' "$report"
grep -q '<testsuites tests="[1-9][0-9]*" failures="0" disabled="0" errors="0"' "$report" || {
    cat "$report" >&2
    fail "the program's tests in the $size desktop"
}
