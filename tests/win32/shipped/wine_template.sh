#!/usr/bin/env bash
# Makes the template prefix that every Windows check copies, once, before them: a prefix made
# from it and left at once.
set -euo pipefail
source "$(dirname "$0")/common.sh"
wine_prefixes
wine_prefix "$KUBOCVET_WINE_PREFIXES/made"
rm -rf "$KUBOCVET_WINE_PREFIXES/made"
