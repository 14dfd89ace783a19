#!/usr/bin/env bash
# CPU of the window while the digital player plays steps of 20 ms on and
# 20 ms off at scale 2, in a private virtual X display: the share of one
# core the program uses over 20 s of playing, and the X server's beside it
# (it does the copying of every presented picture). Goal: at most 2 %.
#   bench/window_cpu.sh [BINARY]      (default: build/orvalux; needs xdotool)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$here/build/orvalux}"
measure_s="${MEASURE_S:-20}"
goal_percent=2
scale=2

name=window_cpu
command -v xdotool >/dev/null || { echo "$name: xdotool is missing (apt-get install xdotool)" >&2; exit 1; }
. "$here/bench/private_display.sh"
show="$("$(dirname "$binary")/bench_make_show" 20 20)"
trap 'cleanup; rm -rf "$show"' EXIT

"$binary" --no-config --dir "$show" --scale "$scale" --lamp-log "$work/lamps.log" >"$work/out.log" 2>&1 &
app_pid=$!
window="$(timeout 10 xdotool search --sync --pid "$app_pid" --name '^Orvalux$' | head -n 1)"
[ -n "$window" ] || { echo "$name: no window appeared" >&2; cat "$work/out.log" >&2; exit 1; }
sleep 1
# Picture pixel (x, y) is the middle of its scale x scale block.
click() { xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)) click 1; }
click 296 59     # the digital player
sleep 1
click 180 324    # play forward
sleep 1

. "$here/bench/process_use.sh"
measure_use "$measure_s" "$app_pid" "$xvfb_pid"
changes="$(awk -v t="$(awk 'END {print $1}' "$work/lamps.log")" '$1 > t - 1000 * '"$measure_s"'' "$work/lamps.log" | wc -l)"
[ "$changes" -gt 0 ] || { echo "$name: the player did not play" >&2; exit 1; }
report_use "window CPU, player at 20/20 ms steps, scale $scale" "$goal_percent" "$changes lamp changes"
