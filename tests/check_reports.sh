#!/bin/sh
# tests/check_reports.sh CAKEPARTY FOLDER PROBLEMS LINE...
# `cakeparty --check` on FOLDER fails, prints each LINE (a fixed piece of text) and ends by
# counting PROBLEMS. Prints the checker's output, so that a failing test shows what it said.
exe=$1 folder=$2 problems=$3
shift 3
out=$("$exe" --check --assets "$folder" 2>&1)
code=$?
echo "$out"
[ "$code" -eq 1 ] || { echo "check_reports: exit $code, not 1"; exit 1; }
for line in "$@"; do
  echo "$out" | grep -qF -- "$line" || { echo "check_reports: missing: $line"; exit 1; }
done
[ "$problems" -eq 1 ] && count="1 problem found" || count="$problems problems found"
echo "$out" | grep -qx -- "$count" || { echo "check_reports: missing: $count"; exit 1; }
