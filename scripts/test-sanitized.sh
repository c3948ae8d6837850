#!/usr/bin/env bash
# Builds Morvanta with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs every test there. Any memory error, undefined behaviour or leak ends the test
# that made it. Needs the packages of scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANTA_SANITIZE=ON >/dev/null
# Tools run during the build are sanitized too; their leaks at exit are not the program's.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
