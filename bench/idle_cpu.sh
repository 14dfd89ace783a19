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

[ -x "$binary" ] || { echo "idle_cpu: no program at $binary (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and tells us which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
display=":$(cat "$work/display")"

mkdir -p "$work/show"
if [ -d "$here/build/data" ]; then
  find "$here/build/data" -maxdepth 1 -type f ! -name '.*' -exec cp {} "$work/show/" \;
fi

DISPLAY="$display" "$binary" --dir "$work/show" >"$work/out.log" 2>&1 &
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
