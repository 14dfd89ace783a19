#!/usr/bin/env bash
# Makes the manual's pictures: runs the scripts beside this file in the
# order of their numbers, all in one new show directory, as a newcomer goes
# through the manual.
#   docs/shots/make.sh [BINARY] [OUTDIR]     (default: build/orvalux, docs/)
# Each script writes its shots to OUTDIR/pictures/. Every run hears the same
# tape from its start (--level wav:), which the sound screens listen to.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
binary="${1:-$root/build/orvalux}"
out="${2:-$root/docs}"
[ -x "$binary" ] || { echo "make.sh: no program at $binary (build it first, e.g. with ./run.sh)" >&2; exit 1; }
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
mkdir -p "$out/pictures"
out="$(cd "$out" && pwd)"

# The file dialogs show the show directory's path: one fixed place keeps the
# pictures the same from run to run, and the lock keeps two runs apart.
base=/tmp/orvalux-manual
exec 9>"$base.lock"
flock 9
rm -rf "$base"
mkdir -p "$base"
trap 'rm -rf "$base"' EXIT

# The tape: 2 s of silence, 12 s of music (a thump every 250 ms over soft
# noise), 4 s of silence, 12 s of music; 8-bit mono at 11025 Hz. The noise
# comes from awk's generator with a fixed seed, so one awk makes the same
# tape every time.
make_tape() {
  LC_ALL=C awk -v rate=11025 '
    function frames(ms) { return int(ms * rate / 1000) }
    function le(v, bytes,   i) { for (i = 0; i < bytes; i++) { printf "%c", v % 256; v = int(v / 256) } }
    function silence(ms,   n) { for (n = frames(ms); n > 0; n--) printf "%c", 128 }
    function music(ms,   n, p, s, v) {
      for (n = 0; n < frames(ms); n++) {
        p = n % frames(250)
        s = (rand() * 2 - 1) * 0.12
        if (p < frames(50)) s += 0.85 * sin(3.14159265 * p / frames(50))
        v = int(128 + 127 * s + 0.5)
        if (v < 1) v = 1
        if (v > 255) v = 255
        printf "%c", v
      }
    }
    BEGIN {
      srand(7)
      size = frames(2000) + frames(12000) + frames(4000) + frames(12000)
      printf "RIFF"; le(36 + size, 4); printf "WAVEfmt "; le(16, 4); le(1, 2); le(1, 2)
      le(rate, 4); le(rate, 4); le(1, 2); le(8, 2); printf "data"; le(size, 4)
      silence(2000); music(12000); silence(4000); music(12000)
    }' > "$1"
}
make_tape "$base/tape.wav"

for script in "$here"/[0-9]*.txt; do
  if ! (cd "$out" && HOME="$base" "$binary" --no-config --dir "$base/Orvalux" --script "$script" --level "wav:$base/tape.wav"); then
    echo "make.sh: $(basename "$script") failed" >&2
    exit 1
  fi
done
