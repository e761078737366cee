#!/usr/bin/env bash
# Runs a Windows test program under wine inside a virtual desktop of its own, WxH pixels, and
# passes when its report says that its tests ran and passed: the desktop's process, which
# starts the program, does not hand on the program's exit code.
#   in_desktop.sh WxH PROGRAM [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/wine.sh"
wine_quiet_env
size=$1 program=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/test.exe"
(cd "$work" && timeout 100 wine explorer "/desktop=kubocvet$size,$size" test.exe --gtest_output=xml:report.xml "$@")
[ -f "$work/report.xml" ] || { echo "no report from the program in the $size desktop" >&2; exit 1; }
grep -o '<testcase [^>]*' "$work/report.xml"
grep -q '<testsuites tests="[1-9][0-9]*" failures="0" disabled="0" errors="0"' "$work/report.xml" || {
    cat "$work/report.xml" >&2
    exit 1
}
