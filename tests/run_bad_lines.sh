#!/bin/bash
# Plays each row of a table of script lines alone, headless against the game's own scenes, and
# checks how the run ends. A row is "EXIT | LINE | TEXT": the exit code; the script line, in
# which \xHH stands for the byte HH; and a text that the one line on standard error must
# contain (with EXIT 0, nothing may be printed there).
# usage: run_bad_lines.sh CAKEPARTY TABLE WORK_FOLDER
exe=$(realpath "$1")
table=$(realpath "$2")
work=$3
mkdir -p "$work" && cd "$work" || exit 1
failures=0
while IFS= read -r row; do
  case $row in '' | '#'*) continue ;; esac
  want_exit=${row%% | *}
  rest=${row#* | }
  line=${rest%%' |'*}
  want_text=${rest#*' |'}
  want_text=${want_text# }
  printf '%b\n' "$line" >bad.script
  # A line whose numbers slip through could run for ever: the timeout ends it.
  timeout 60 "$exe" --headless --script bad.script --seed 1 >trace.txt 2>errors.txt
  code=$?
  problem=""
  if [ "$code" -ne "$want_exit" ]; then
    problem="exit $code, expected $want_exit"
  elif [ "$want_exit" -eq 0 ] && [ -s errors.txt ]; then
    problem="printed errors"
  elif [ "$want_exit" -ne 0 ] && [ "$(wc -l <errors.txt)" -ne 1 ]; then
    problem="printed $(wc -l <errors.txt) lines on standard error, not one"
  elif [ -n "$want_text" ] && ! grep -qF -- "$want_text" errors.txt; then
    problem="no line with: $want_text"
  fi
  if [ -n "$problem" ]; then
    echo "FAILED: $line: $problem"
    cat errors.txt
    failures=$((failures + 1))
  else
    echo "ok: $line: $(cat errors.txt)"
  fi
done <"$table"
[ "$failures" -eq 0 ]
