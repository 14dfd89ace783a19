# Sourced by the benchmarks that need a window: checks the program and Xvfb,
# makes a work directory with a show directory of the shipped data, starts
# a private virtual X display and exports DISPLAY. Cleans up on exit.
# Expects: name (for messages), here (the project), binary.

[ -x "$binary" ] || { echo "$name: no program at $binary (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "$name: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "$name: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

mkdir -p "$work/show"
# The shipped data of the build the program belongs to.
data="$(dirname "$binary")/data"
if [ -d "$data" ]; then
  find "$data" -maxdepth 1 -type f ! -name '.*' -exec cp {} "$work/show/" \;
fi
