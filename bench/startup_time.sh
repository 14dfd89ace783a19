#!/usr/bin/env bash
# Start-up of the SDL front end: the time from starting the program to its
# first picture on the screen, in a private virtual X display, over seven
# starts (the show directory already holds its working files). Goal: a
# median of at most 150 ms.
#   bench/startup_time.sh [BINARY]      (default: build/orvalux)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$here/build/orvalux}"
runs=7
goal_ms=150

name=startup_time
. "$here/bench/private_display.sh"
# A first run makes the working files, so no start waits for the first-start tone.
printf 'wait 100\nend\n' >"$work/quit.txt"
"$binary" --no-config --dir "$work/show" --script "$work/quit.txt" >/dev/null 2>&1

times=()
for _ in $(seq "$runs"); do
  : >"$work/err.log"
  start_ns="$(date +%s%N)"
  ORVALUX_REPORT_FIRST_FRAME=1 "$binary" --no-config --dir "$work/show" 2>"$work/err.log" >/dev/null &
  app_pid=$!
  for _ in $(seq 200); do grep -q 'first frame at' "$work/err.log" && break; sleep 0.025; done
  frame_ns="$(sed -n 's/^orvalux: first frame at \([0-9]*\) ns$/\1/p' "$work/err.log")"
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true
  app_pid=""
  [ -n "$frame_ns" ] || { echo "startup_time: no first frame within 5 s" >&2; cat "$work/err.log" >&2; exit 1; }
  times+=("$(( (frame_ns - start_ns) / 1000000 ))")
done

sorted="$(printf '%s\n' "${times[@]}" | sort -n)"
median="$(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")"
met="NOT met"
[ "$median" -le "$goal_ms" ] && met=met
echo "start-up to the first frame: median ${median} ms over ${runs} starts ($(echo $sorted | tr ' ' '/') ms)" \
     "(goal <= $goal_ms ms): $met"
[ "$met" = met ]
