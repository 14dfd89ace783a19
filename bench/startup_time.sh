#!/usr/bin/env bash
# Start-up of the SDL front end: the time from starting the program to its
# first picture on the screen, in a private virtual X display, over five
# starts (the show directory already holds its working files).
#   bench/startup_time.sh [BINARY]      (default: build/orvalux)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$here/build/orvalux}"
runs=5

[ -x "$binary" ] || { echo "startup_time: no program at $binary (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "startup_time: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "startup_time: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

mkdir -p "$work/show"
find "$here/build/data" -maxdepth 1 -type f ! -name '.*' -exec cp {} "$work/show/" \;
# A first run makes the working files, so no start waits for the first-start tone.
printf 'wait 100\nend\n' >"$work/quit.txt"
"$binary" --dir "$work/show" --script "$work/quit.txt" >/dev/null 2>&1

times=()
for _ in $(seq "$runs"); do
  : >"$work/err.log"
  start_ns="$(date +%s%N)"
  ORVALUX_REPORT_FIRST_FRAME=1 "$binary" --dir "$work/show" 2>"$work/err.log" >/dev/null &
  app_pid=$!
  for _ in $(seq 200); do grep -q 'first frame at' "$work/err.log" && break; sleep 0.025; done
  frame_ns="$(sed -n 's/^first frame at \([0-9]*\) ns$/\1/p' "$work/err.log")"
  kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true
  app_pid=""
  [ -n "$frame_ns" ] || { echo "startup_time: no first frame within 5 s" >&2; cat "$work/err.log" >&2; exit 1; }
  times+=("$(( (frame_ns - start_ns) / 1000000 ))")
done

sorted="$(printf '%s\n' "${times[@]}" | sort -n)"
median="$(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")"
echo "start-up to the first frame: median ${median} ms over ${runs} starts ($(echo $sorted | tr ' ' '/') ms)"
