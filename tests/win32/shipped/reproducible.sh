#!/usr/bin/env bash
# The Windows outputs are the sources' alone: a second build of the same sources, in another
# folder and at a later time, gives the program, the portable archive and the installer of this
# build byte for byte. Where they differ, diffoscope shows where.
#   reproducible.sh SOURCE BUILD_TYPE WORK KUBOCVET_EXE PORTABLE_ZIP SETUP_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/rebuild.sh"
source=$1 type=$2 work=$3
shift 3

# A longer path than the first build's, so that a path that gets in shows.
again=$work/again-in-another-folder
mkdir -p "$work"
rebuild "$source" "$again" "$type" || { echo "FAILED: the second build failed" >&2; exit 1; }
status=0
for first in "$@"; do
    second=$again/$(basename "$first")
    if cmp -s "$first" "$second"; then
        echo "$(basename "$first"): the same $(stat -c %s "$first") bytes, $(sha256sum "$first" | cut -c1-16)"
    else
        echo "FAILED: $(basename "$first") differs between $first and $second" >&2
        if command -v diffoscope >/dev/null; then
            diffoscope "$first" "$second" >&2 || true
        fi
        status=1
    fi
done
[ "$status" -ne 0 ] || rm -rf "$again" "$again.log"
exit "$status"
