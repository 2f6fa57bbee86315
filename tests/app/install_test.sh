#!/usr/bin/env bash
# Installs twice, the second time under a running copy and over a user's files.
set -euo pipefail
trap 'echo "failed at line $LINENO" >&2' ERR

install=$(dirname "$0")/../../scripts/install.sh
work=$(mktemp -d)
folder="$work/a folder"
running=
trap '[ -z "$running" ] || kill "$running"; rm -rf "$work"' EXIT

"$install" "$1" "$folder"
cmp "$1/Korvintal.mdb" "$folder/Korvintal.mdb"
[ -s "$folder/sample.avi" ]

TMPDIR=$work QT_QPA_PLATFORM=offscreen "$folder/Korvintal" &
running=$!
until [ -e "$folder/Dravenlock SoftWare" ]; do kill -0 "$running"; sleep 0.05; done

kept=(Korvintal.mdb Korvintal.ini Database/user/user.mdb)
mkdir -p "$folder/Database/user"
for file in "${kept[@]}"; do
    echo mine >"$work/new"
    mv "$work/new" "$folder/$file"
done
former=$(stat -c %i "$folder/Korvintal")

"$install" "$1" "$folder"
kill -0 "$running"
[ "$(stat -c %i "$folder/Korvintal")" != "$former" ]
cmp "$1/Korvintal" "$folder/Korvintal"
for file in "${kept[@]}"; do [ "$(cat "$folder/$file")" = mine ]; done
[ -z "$(find "$folder" -name '.install.*')" ]

# A folder that sets its own password gets a template made for it.
rm "$folder/Korvintal.mdb"
printf '[Database]\r\nPassword=ours\r\n' >"$folder/Korvintal.ini"
"$install" "$1" "$folder"
grep -q ours "$folder/Korvintal.ini"
[ -s "$folder/Korvintal.mdb" ]
if cmp -s "$1/Korvintal.mdb" "$folder/Korvintal.mdb"; then false; fi
