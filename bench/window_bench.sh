#!/usr/bin/env bash
# Measures the real window under Xvfb with the default renderer (on a machine without a GPU,
# Mesa's software GL): process start to first presented frame (median of 10), the whole frame
# time of a 300-sprite scene at 1920x1080, the frame times of a whole play-through (two cakes,
# from the consent to the judges and back, about 160 s), the processor time taken while hidden,
# and peak resident memory.
# Run from the repository after a release build: bench/window_bench.sh [build/release/cakeparty]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/release/cakeparty}
data=$(mktemp -d)
trap 'rm -rf "$data" "${play:-}"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null' EXIT
export SDL_AUDIODRIVER=dummy
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :77 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:77
  sleep 1
fi

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# The executable reports both figures itself when it runs for a fixed number of frames:
# the time from process start to the first presented frame, and the median time a frame takes
# from the start of its update to the end of its present, with vsync off so that the figure is
# the work and not the wait for the display.
for _ in $(seq 10); do
  "$exe" --frames 1 --window 1920x1080 --data-dir "$data" 2>&1 |
    sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p'
done | median | xargs printf "start to first frame, the consent scene (median of 10): %s ms\n"
for _ in $(seq 10); do
  "$exe" --frames 1 --window 1920x1080 --data-dir "$data" --assets tests/scenes/empty 2>&1 |
    sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p'
done | median | xargs printf "start to first frame, an empty scene (median of 10): %s ms\n"

SDL_RENDER_VSYNC=0 "$exe" --frames 600 --window 1920x1080 --data-dir "$data" \
  --assets tests/scenes/sprites300 2>&1 | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' |
  xargs printf "300 sprites at 1920x1080, update to present, vsync off: %s ms a frame (median of 600)\n"

# The play-through replays a test's script in the window, in real time; the window reports its
# frames at the end, and where the longest came. The test's timings leave a tenth of a second in
# places, which frames of real length can overrun, so every wait here is half a second longer
# and every "within" a second. A line that still fails is named, as the figures then cover only
# part of the play.
play=$(mktemp --suffix .script)
awk '$1 == "wait" { $2 += 0.5 } $1 == "expect" && $(NF - 1) == "within" { $NF += 1 } { print }' \
  tests/scripts/game/two_play_throughs.script >"$play"
if report=$(SDL_RENDER_VSYNC=0 "$exe" --script "$play" --window 1920x1080 --seed 1 2>&1 >/dev/null); then
  what="the whole play-through"
else
  what="the play-through, stopped at $(echo "$report" | grep -m1 '\.script:[0-9]*:')"
fi
echo "$report" | sed -n 's/^cakeparty: \(.*median.*\)/\1/p' |
  xargs -0 printf "$what at 1920x1080, vsync off: %s"
change=$(echo "$report" | sed -n 's/^cakeparty: longest at a scene change //p')
[ -z "$change" ] || echo "$what at 1920x1080, the longest frame at a scene change: $change"

# Hidden (unmapped, as a minimised window is without a window manager) for 10 s in the mixing
# kitchen: the processor time of every thread of the process, from the scheduler's counts.
cpu_ms() {
  local sum=0 t
  for t in /proc/"$1"/task/*/schedstat; do sum=$((sum + $(cut -d' ' -f1 "$t"))); done
  echo $((sum / 1000000))
}
if command -v xdotool >/dev/null; then
  "$exe" --window 800x450 --data-dir "$data" --scene IngredientsMixing 2>/dev/null &
  game=$!
  win=
  for _ in $(seq 150); do
    win=$(xdotool search --pid "$game" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  if [ -n "$win" ]; then
    sleep 3
    xdotool windowunmap "$win"
    sleep 1
    before=$(cpu_ms "$game")
    sleep 10
    echo "processor time while hidden for 10 s, the mixing kitchen: $(($(cpu_ms "$game") - before)) ms"
  else
    echo "processor time while hidden: skipped (the window did not appear within 30 s)"
  fi
  kill "$game"
  wait "$game" 2>/dev/null || true
else
  echo "processor time while hidden: skipped (it needs xdotool: apt-get install xdotool)"
fi

/usr/bin/time -f "%M" "$exe" --frames 120 --window 1920x1080 --data-dir "$data" \
  --assets tests/scenes/empty 2>&1 >/dev/null | tail -1 |
  awk '{ printf "peak resident memory, an empty scene for 120 frames: %.1f MB\n", $1 / 1024 }'
/usr/bin/time -f "%M" "$exe" --frames 120 --window 1920x1080 --data-dir "$data" 2>&1 >/dev/null |
  tail -1 | awk '{ printf "peak resident memory, the consent scene for 120 frames: %.1f MB\n", $1 / 1024 }'
