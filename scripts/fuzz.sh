#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each of them for the
# given number of seconds (default 60), one after the other. Seeds are gathered from the
# test fixtures and the demo skin at every run; what the fuzzer finds new goes to
# build-fuzz/fuzz-corpus/<target>/, never into the sources. Fails on the first finding,
# whose input is kept in build-fuzz/fuzz-findings/<target>/. Needs the packages of
# scripts/install-deps.sh.
#
# Usage: scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANTA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
      "${launcher[@]}" >/dev/null
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j"$(nproc)" --target fuzz_skinfiles fuzz_picture fuzz_prefs

seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{fuzz_skinfiles,fuzz_picture,fuzz_prefs}

# A skin folder as one input of fuzz_skinfiles: its main skin file, then every other
# text file after a line "@@@@ <path in the folder>".
pack_skin() {
    local folder=$1 main=$2 file
    cat "$folder/$main"
    while IFS= read -r -d '' file; do
        file=${file#"$folder"/}
        [ "$file" = "$main" ] && continue
        printf '\n@@@@ %s\n' "$file"
        cat "$folder/$file"
    done < <(find "$folder" -type f ! -iname '*.bmp' ! -iname '*.png' ! -iname '*.md' ! -name '.*' -size -64k -print0 | sort -z)
}

# Any small file of the fixtures with a TITLE line is a main skin file, its folder a skin.
count=0
while IFS= read -r -d '' main; do
    tr '\r' '\n' <"$main" | grep -qai '^[[:space:]]*TITLE' || continue
    pack_skin "$(dirname "$main")" "$(basename "$main")" >"$seeds/fuzz_skinfiles/skin-$((count++))"
done < <(find tests/data examples -maxdepth 3 -type f -size -64k -print0 | sort -z)
while IFS= read -r -d '' picture; do
    cp "$picture" "$seeds/fuzz_picture/picture-$((count++)).bmp"
done < <(find tests/data examples -type f -iname '*.bmp' -size -256k -print0)
while IFS= read -r -d '' prefs; do
    cmp -s -n 6 "$prefs" <(printf BPrefs) && cp "$prefs" "$seeds/fuzz_prefs/prefs-$((count++))"
done < <(find tests/data -type f -size -64k -print0)

# The skin target writes a folder for every input and the writer syncs every file, so
# its folders go to memory when there is some.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "$PWD/$build" )/morvanta-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export ASAN_OPTIONS="abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"

# Slow inputs and memory hogs are findings too; the lengths keep each input in the
# range of real files.
run() {
    local target=$1 max_len=$2
    local corpus="$build/fuzz-corpus/$target" findings="$build/fuzz-findings/$target/"
    mkdir -p "$corpus" "$findings"
    echo "== $target: $seconds s, $(ls "$seeds/$target" | wc -l) seeds, corpus $corpus"
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings" "$corpus" "$seeds/$target"
}

run fuzz_skinfiles 65536
run fuzz_picture 262144
run fuzz_prefs 65536
