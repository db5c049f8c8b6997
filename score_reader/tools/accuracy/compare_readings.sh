#!/bin/sh
# Compares two builds of the reader on every PDF of the repository: each
# build's bench_reader_once writes the JSON of every page it reads, and the
# files whose readings differ are listed (with the pages that differ).
#
#   compare_readings.sh OLD_READER NEW_READER [FOLDER]
#
# OLD_READER and NEW_READER are bench_reader_once programs (bench/support/
# reader_once.cpp, built in any tree); FOLDER keeps the readings (a fresh
# temporary folder by default).
set -eu
[ $# -ge 2 ] || { echo "usage: compare_readings.sh OLD_READER NEW_READER [FOLDER]" >&2; exit 2; }
old=$1
new=$2
root=$(cd "$(dirname "$0")/../../.." && pwd)
out=${3:-$(mktemp -d)}
mkdir -p "$out/old" "$out/new"
changed=0
count=0
for f in $(cd "$root" && git ls-files '*.pdf'); do
  key=$(printf '%s' "$f" | tr '/' '_')
  "$old" "$root/$f" --json >"$out/old/$key.json" 2>/dev/null || true
  "$new" "$root/$f" --json >"$out/new/$key.json" 2>/dev/null || true
  count=$((count + 1))
  if ! cmp -s "$out/old/$key.json" "$out/new/$key.json"; then
    pages=$(diff "$out/old/$key.json" "$out/new/$key.json" | sed -n 's/^\([0-9,]*\)[acd].*/\1/p' | tr '\n' ' ')
    echo "$f: pages (lines) $pages"
    changed=$((changed + 1))
  fi
done
echo "$changed of $count files read otherwise; readings in $out"
