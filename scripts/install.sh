#!/usr/bin/env bash
# Installs from a build folder in which the target "installation" is built. Users' accounts,
# settings and data in FOLDER stay as they are, and a copy that is running there is not disturbed.
set -euo pipefail
shopt -s nullglob

[ $# = 2 ] || { echo "usage: $0 BUILD_FOLDER FOLDER" >&2; exit 2; }
source=$(realpath -e -- "$(dirname "$0")/..")
build=$(realpath -e -- "$1")
mkdir -p -- "$2"
folder=$(realpath -e -- "$2")

# Each file is completed here and then renamed, so that nobody ever meets half of one.
draft=$(mktemp -d "$folder/.install.XXXXXX")
trap 'rm -rf -- "$draft"' EXIT

is_missing() { [ ! -e "$folder/$1" ] && [ ! -L "$folder/$1" ]; }

cp -- "$build/Korvintal" "$draft/"
cp -R -- "$source/res/manual/." "$draft/"
if is_missing Korvintal.mdb && is_missing Korvintal.ini; then
    cp -- "$build/Korvintal.mdb" "$draft/"
elif is_missing Korvintal.mdb; then
    # The build's template carries the default password, and this folder may set another.
    cp -- "$folder/Korvintal.ini" "$draft/"
    "$build/src/store/template/make-template" "$source/src/store/template/schema.sql" \
        "$draft/Korvintal.mdb"
    rm -- "$draft/Korvintal.ini"
fi
if is_missing sample.avi; then "$build/bench/make-scene" sample "$draft/sample.avi" 60 >/dev/null; fi

cd "$draft"
find . -type f -print0 | while IFS= read -r -d '' file; do
    mkdir -p -- "$folder/$(dirname "$file")"
    mv -fT -- "$file" "$folder/$file"
done
