#!/usr/bin/env bash
# The real program under wine on an X server: its title, size and place, the well and the
# preview read back pixel for pixel, the keys, the end of the game, and its closing.
#   game_window.sh KUBOCVET_EXE
set -euo pipefail
source "$(dirname "$0")/common.sh"
exe=$1

check_begin game_window
check_display
cp "$exe" "$WORK/files/kubocvet.exe"
(cd "$WORK/files" && exec wine kubocvet.exe) &
game=$!

python3 "$here/screen.py" game || fail "the game's window under wine"

# Closing the window ends the program, with exit code 0.
wine taskkill /IM kubocvet.exe >/dev/null 2>&1 || fail "taskkill found no kubocvet.exe"
status=0
wait_gone "$game" 10 || status=$?
[ "$status" -ne 124 ] || fail "the program did not end within 10 s of being closed"
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "closed by taskkill: the program ended with exit code 0"
