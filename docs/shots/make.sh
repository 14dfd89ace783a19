#!/usr/bin/env bash
# Makes the manual's pictures: runs the scripts beside this file in the
# order of their numbers, all in one new show directory, as a newcomer goes
# through the manual.
#   docs/shots/make.sh [BINARY] [OUTDIR]     (default: build/orvalux, docs/)
# Each script writes its shots to OUTDIR/pictures/.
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

for script in "$here"/[0-9]*.txt; do
  if ! (cd "$out" && HOME="$base" "$binary" --no-config --dir "$base/Orvalux" --script "$script"); then
    echo "make.sh: $(basename "$script") failed" >&2
    exit 1
  fi
done
