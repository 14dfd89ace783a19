#!/usr/bin/env bash
# Idle of the SDL front end: starts the program in a private virtual X
# display, lets it settle in its main menu, then reports the CPU time it
# uses and how often it wakes over 10 s of idling. Goals: at most 0.1 % of
# one core and at most 2 wake-ups a second.
#   bench/idle_cpu.sh [BINARY]      (default: build/orvalux)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$here/build/orvalux}"
settle_s=3
measure_s="${MEASURE_S:-10}"
goal_percent=0.1
goal_wakeups=2

name=idle_cpu
. "$here/bench/private_display.sh"
. "$here/bench/process_use.sh"

"$binary" --no-config --dir "$work/show" >"$work/out.log" 2>&1 &
app_pid=$!
sleep "$settle_s"
if ! kill -0 "$app_pid" 2>/dev/null; then
  echo "idle_cpu: the program ended during start-up:" >&2
  cat "$work/out.log" >&2
  exit 1
fi

measure_use "$measure_s" "$app_pid"
ok=0
report_use "idle in the main menu" "$goal_percent" "goal <= $goal_wakeups wake-ups/s" || ok=1
awk -v w="$wakeups_per_s" -v g="$goal_wakeups" 'BEGIN {exit (w <= g) ? 0 : 1}' ||
  { echo "idle_cpu: $wakeups_per_s wake-ups/s: goal NOT met" >&2; ok=1; }
exit "$ok"
