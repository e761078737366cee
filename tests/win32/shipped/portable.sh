#!/usr/bin/env bash
# The portable archive: it holds the program, the copyright text, the licence and the read-me
# and nothing else, it unpacks, and the program unpacked from it starts and shows its window.
#   portable.sh ZIP FOLDER KUBOCVET_EXE
set -euo pipefail
source "$(dirname "$0")/common.sh"
archive=$1 top=$2 exe=$3

check_begin portable
check_display

unzip -tq "$archive" >/dev/null || fail "$archive does not test clean with unzip -t"
unzip -Z1 "$archive" | LC_ALL=C sort >"$WORK/listing"
printf '%s\n' "$top/" "$top/COPYING.txt" "$top/copyright.txt" "$top/kubocvet.exe" "$top/readme.txt" | LC_ALL=C sort >"$WORK/expected"
# The folder itself may or may not have an entry of its own.
grep -vx "$top/" "$WORK/listing" >"$WORK/entries" || true
grep -vx "$top/" "$WORK/expected" >"$WORK/expected-entries"
diff -u "$WORK/expected-entries" "$WORK/entries" >&2 || fail "the archive holds other files than these (diff above)"

# Unpacked where a player might put it: on the desktop.
desktop="$WINEPREFIX/drive_c/users/Public/Desktop"
unzip -q "$archive" -d "$desktop" || fail "the archive does not unpack"
cmp -s "$exe" "$desktop/$top/kubocvet.exe" || fail "the archive's kubocvet.exe differs from the built one"
for text in readme.txt copyright.txt COPYING.txt; do
    head -c 3 "$desktop/$top/$text" | cmp -s - <(printf '\357\273\277') || fail "$text lacks its UTF-8 byte-order mark"
    ! grep -q $'[^\r]$' "$desktop/$top/$text" || fail "$text has lines that do not end in CR LF"
done
grep -q 'Кубоцвет' "$desktop/$top/readme.txt" && grep -q 'Kubocvet' "$desktop/$top/readme.txt" \
    || fail "readme.txt is not in Russian and English"
echo "archive: $(tr '\n' ' ' <"$WORK/entries")"

shows_its_window "$desktop/$top" "the unpacked program"
