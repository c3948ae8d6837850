#!/bin/bash
# Opens every hostile skin of the corpus in the real program (hostile.py): each must be
# shown or refused with a message that Return closes, and Quit must then end the
# program. A screenshot of one message is left in the current folder.
#
# Usage: run-hostile-e2e.sh <morvanta executable> <make_hostile_skins executable> <source folder>
set -euo pipefail

if [[ $# -ne 3 ]]; then
    echo "usage: $0 <morvanta executable> <make_hostile_skins executable> <source folder>" >&2
    exit 2
fi
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$2" "$(realpath "$3")/tests/data/hostile" "$work/corpus" >"$work/corpus.txt"
# Keep the program's caches out of the user's home; each case has its own preferences.
export XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"

# Two halves of the corpus at once, each on a display of its own: the program waits on
# the display and the accessibility bus far more than it computes, and the test stays
# within two minutes.
awk 'NR % 2 == 1' "$work/corpus.txt" >"$work/half1.txt"
awk 'NR % 2 == 0' "$work/corpus.txt" >"$work/half2.txt"
for half in 1 2; do
    "$here/session.sh" /usr/bin/python3 "$here/hostile.py" "$exe" "$work/half$half.txt" "$PWD" >"$work/log$half" 2>&1 &
    eval "pid$half=$!"
done
status1=0 status2=0
wait "$pid1" || status1=$?
wait "$pid2" || status2=$?
cat "$work/log1" "$work/log2"
if [[ $status1 -eq 77 && $status2 -eq 77 ]]; then
    exit 77
fi
[[ $status1 -eq 0 && $status2 -eq 0 ]]
