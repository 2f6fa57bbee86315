#!/usr/bin/env bash
# Builds everything and runs every test; with --sanitize, under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"

case "$*" in
    "") preset=release ;;
    --sanitize) preset=sanitize ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

scripts/install-packages.sh
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
