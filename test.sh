#!/usr/bin/env bash
# Builds Morvanta (installing what is missing) and runs every test, headless: once as
# built for users, then on its Debian package, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/check-package.sh
scripts/test-sanitized.sh
