#!/usr/bin/env bash
# Builds Korvintal, installs it into FOLDER (default ~/Korvintal) and starts it.
set -euo pipefail

if [ $# -gt 1 ] || [[ "${1:-}" == -* ]]; then
    echo "usage: $0 [FOLDER]" >&2
    exit 2
fi
folder=$(realpath -m -- "${1:-$HOME/Korvintal}")
cd "$(dirname "$0")"

scripts/install-packages.sh
cmake --preset release
cmake --build --preset release --target installation --parallel "$(nproc)"
scripts/install.sh build "$folder"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Korvintal is installed, but there is no display to show it on (DISPLAY is not set)." >&2
    echo "Start $folder/Korvintal from a graphical desktop." >&2
    exit 1
fi
# The dialog that asks for a video opens in the working folder, and sample.avi is in this one.
cd "$folder"
exec "$folder/Korvintal"
