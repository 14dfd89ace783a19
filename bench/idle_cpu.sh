#!/usr/bin/env bash
# Idle CPU of the SDL front end: starts the program in a private virtual X
# display, lets it settle, then reports the CPU time it uses while idle for
# 10 s as a percentage of one core. Goal: at most 1 %.
#   bench/idle_cpu.sh [BINARY]      (default: build/orvalux)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$here/build/orvalux}"
settle_s=3
measure_s=10
goal_percent=1

name=idle_cpu
. "$here/bench/private_display.sh"

"$binary" --no-config --dir "$work/show" >"$work/out.log" 2>&1 &
app_pid=$!
sleep "$settle_s"
if ! kill -0 "$app_pid" 2>/dev/null; then
  echo "idle_cpu: the program ended during start-up:" >&2
  cat "$work/out.log" >&2
  exit 1
fi

ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }  # utime + stime
hz="$(getconf CLK_TCK)"
before="$(ticks)"
start_ns="$(date +%s%N)"
sleep "$measure_s"
after="$(ticks)"
end_ns="$(date +%s%N)"

awk -v t="$((after - before))" -v hz="$hz" -v ns="$((end_ns - start_ns))" -v goal="$goal_percent" 'BEGIN {
  percent = 100 * (t / hz) / (ns / 1e9)
  printf "idle CPU: %.2f %% of one core over %.1f s (goal <= %d %%): %s\n", percent, ns / 1e9, goal,
         percent <= goal ? "met" : "NOT met"
  exit percent <= goal ? 0 : 1
}'
