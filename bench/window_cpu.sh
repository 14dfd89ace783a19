#!/usr/bin/env bash
# CPU of the window while the digital player plays steps of 20 ms on and
# 20 ms off, in a private virtual X display: the share of one core the
# program uses over 20 s of playing, and the X server's beside it (it does
# the copying of every presented picture). Goal: at most 2 %. By default
# the display is a laptop's 1366 x 768 and the window takes the size it
# takes there, 960 x 720 (scale 1.5, sharp); --scale 2 measures a window
# of 1280 x 960 on a 1280 x 1024 display instead.
# With --peer qlcplus, QLC+ plays a chaser of the same rhythm in a display
# of its own over the same 20 s, both driving one universe of a private
# olad (see qlcplus_peer.sh; needs root), and both are measured alike.
# With --ola N the lamps go to N universes of a private olad (one: without
# a patch; more: a patch that puts every lamp line on each of them; see
# ola_private.sh; needs root).
#   bench/window_cpu.sh [--scale 2] [--peer qlcplus | --ola N] [BINARY]
#                       (default: build/orvalux; needs xdotool)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
peer=""
scale=1.5
if [ "${1:-}" = --scale ]; then
  scale="${2:-}"
  [ "$scale" = 2 ] || { echo "window_cpu: --scale takes 2 (the default is the laptop's 1.5)" >&2; exit 2; }
  shift 2
fi
if [ "${1:-}" = --peer ]; then
  peer="${2:-}"
  [ "$peer" = qlcplus ] || { echo "window_cpu: the only peer is qlcplus" >&2; exit 2; }
  shift 2
fi
ola_universes=""
if [ "${1:-}" = --ola ]; then
  ola_universes="${2:-}"
  [[ "$ola_universes" =~ ^[1-9][0-9]?$ ]] || { echo "window_cpu: --ola takes a number of universes" >&2; exit 2; }
  shift 2
fi
binary="${1:-$here/build/orvalux}"
measure_s="${MEASURE_S:-20}"
goal_percent=2
scale_args=(--scale 2)
display_size=1280x1024
if [ "$scale" = 1.5 ]; then
  scale_args=()
  display_size=1366x768
fi
step_ms=20
universe=1

name=window_cpu
command -v xdotool >/dev/null || { echo "$name: xdotool is missing (apt-get install xdotool)" >&2; exit 1; }
if [ -n "$peer" ]; then
  . "$here/bench/qlcplus_peer.sh"
  peer_enter_private_network --peer "$peer" "$binary"
fi
if [ -n "$ola_universes" ]; then
  . "$here/bench/ola_private.sh"
  ola_enter_private_network --ola "$ola_universes" "$binary"
fi
. "$here/bench/private_display.sh"
show="$("$(dirname "$binary")/bench_make_show" "$step_ms" "$step_ms")"
trap 'cleanup; rm -rf "$show"' EXIT

lamps=()
if [ -n "$peer" ]; then
  peer_start "$step_ms" "$universe"
  lamps=("${peer_lamps[@]}")
fi
if [ -n "$ola_universes" ]; then
  ola_start "$ola_universes"
  lamps=("${ola_lamps[@]}")
fi

"$binary" --no-config --dir "$show" "${scale_args[@]}" --lamp-log "$work/lamps.log" "${lamps[@]}" >"$work/out.log" 2>&1 &
app_pid=$!
window="$(timeout 10 xdotool search --sync --pid "$app_pid" --name '^Orvalux$' | head -n 1)"
[ -n "$window" ] || { echo "$name: no window appeared" >&2; cat "$work/out.log" >&2; exit 1; }
sleep 1
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
[ "$width" = "$(awk -v s="$scale" 'BEGIN {print 640 * s}')" ] ||
  { echo "$name: the window is $width x $height, not at scale $scale" >&2; exit 1; }
# Picture pixel (x, y) is under the window pixel at the middle of it.
click() {
  xdotool mousemove --window "$window" $(((2 * $1 + 1) * width / 1280)) $(((2 * $2 + 1) * height / 960)) click 1
}
click 296 59     # the digital player
sleep 1
click 180 324    # play forward
sleep 1

. "$here/bench/process_use.sh"
if [ -z "$peer" ]; then
  measure_use "$measure_s" "$app_pid" "$xvfb_pid"
  [ -z "$ola_universes" ] || ola_record_stop
else
  peer_record_start
  measure_use "$measure_s" "$app_pid" "$xvfb_pid" "$peer_pid" "$peer_xvfb_pid"
  peer_record_stop
fi
changes="$(awk -v t="$(awk 'END {print $1}' "$work/lamps.log")" '$1 > t - 1000 * '"$measure_s"'' "$work/lamps.log" | wc -l)"
[ "$changes" -gt 0 ] || { echo "$name: the player did not play" >&2; exit 1; }
note="$changes lamp changes"
[ -z "$peer" ] || note+=", $program_dmx_changes recorded in the universe"
[ -z "$ola_universes" ] || note+=", $ola_universes universe(s): frames $ola_frames, changes $ola_changes"
ok=0
report_use "window CPU, player at $step_ms/$step_ms ms steps, scale $scale" "$goal_percent" "$note" || ok=1
if [ -n "$peer" ]; then
  printf 'beside it, QLC+ %s, chaser at %s/%s ms steps: %s %% of one core, %s wake-ups/s (X server %s %%), %s lamp changes recorded in the universe\n' \
    "$peer_version" "$step_ms" "$step_ms" \
    "${cpu_percents[2]}" "${wakeups_per_s_of[2]}" "${cpu_percents[3]}" "$peer_dmx_changes"
  [ "$peer_dmx_changes" -gt 0 ] || { echo "$name: QLC+ did not play" >&2; ok=1; }
fi
exit "$ok"
