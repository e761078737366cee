# What the bench scripts share, sourced by each from the checkout's top.

# usage SCRIPT: prints the script's opening comment, its usage, without the comment marks.
usage() {
    sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$1"
}
