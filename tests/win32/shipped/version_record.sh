#!/usr/bin/env bash
# A Windows executable's version record and icon, read back from the file itself.
#   version_record.sh EXE ICO NAME=VALUE...
# Each NAME=VALUE is a field that must read so, named as exiftool names it: FileVersionNumber
# and ProductVersionNumber are the record's fixed numbers, the other names its strings.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1 ico=$2
shift 2

record=$(exiftool -S -n -EXE:all "$exe")
grep -q '^FileVersionNumber: ' <<<"$record" || { echo "FAILED: no version record in $exe" >&2; exit 1; }
status=0
for field in "$@"; do
    name=${field%%=*}
    got=$(sed -n "s/^$name: \?//p" <<<"$record" | head -n 1)
    if [ "$got" != "${field#*=}" ]; then
        echo "FAILED: $name is [$got], not [${field#*=}]" >&2
        status=1
    fi
done
bash "$here/../../../resources/windows_resources.sh" icon "$exe" "$ico" || status=1
[ "$status" -eq 0 ] && echo "$(basename "$exe"): $*"
exit "$status"
