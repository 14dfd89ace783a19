# Sourced by the benchmarks that need a window: checks the program and Xvfb,
# makes a work directory with a show directory of the shipped data, starts
# a private virtual X display and exports DISPLAY. Cleans up on exit.
# Expects: name (for messages), here (the project), binary; display_size
# (WxH, default 1280x1024) if set.
#   start_display   another private display (for a peer program): sets
#                   display (":N") and display_pid
#   stop_later PID  one more process for the clean-up to end, before those
#                   registered earlier

[ -x "$binary" ] || { echo "$name: no program at $binary (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "$name: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
later_pids=()
# A process ended by the clean-up reports its signal; that is no failure of
# the benchmark, whose own exit status stays.
end_process() { [ -z "$1" ] || { kill "$1" && wait "$1"; } 2>/dev/null || true; }
cleanup() {
  end_process "$app_pid"
  local i
  for ((i = ${#later_pids[@]} - 1; i >= 0; i--)); do end_process "${later_pids[i]}"; done
  rm -rf "$work"
}
trap cleanup EXIT
stop_later() { later_pids+=("$1"); }

# Xvfb picks a free display itself and tells us which.
start_display() {
  local file
  file="$(mktemp "$work/display.XXXXXX")"
  Xvfb -displayfd 3 -screen 0 "${display_size:-1280x1024}x24" -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
  display_pid=$!
  stop_later "$display_pid"
  for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.05; done
  [ -s "$file" ] || { echo "$name: Xvfb did not start" >&2; exit 1; }
  display=":$(cat "$file")"
}

start_display
xvfb_pid="$display_pid"
export DISPLAY="$display"

mkdir -p "$work/show"
# The shipped data of the build the program belongs to.
data="$(dirname "$binary")/data"
if [ -d "$data" ]; then
  find "$data" -maxdepth 1 -type f ! -name '.*' -exec cp {} "$work/show/" \;
fi
