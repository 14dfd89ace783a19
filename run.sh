#!/usr/bin/env bash
# Builds Orvalux and starts it in a show directory.
#   ./run.sh [SHOW_DIR] [orvalux options...]
# SHOW_DIR defaults to ~/Orvalux. The program copies in the shipped data
# files that are missing there; files already there are never touched.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/setup_steps.sh"

# What the program needs to build and to run (its fonts), and nothing of
# the tests': they build with ./test.sh.
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux hershey-fonts-data
          libieee1284-3-dev libola-dev libsndfile1-dev libdbus-1-dev libasound2-dev)

install_missing --no-install-recommends "${packages[@]}"
# The tests and benchmarks stay out, unless build/ was configured with them
# (bench/README.md says how).
testing=(-DBUILD_TESTING=OFF)
grep -qs '^BUILD_TESTING:BOOL=ON$' "$here/build/CMakeCache.txt" && testing=()
# Ninja keeps every core busy across the layers' libraries (a seventh
# faster than make here); a build/ made before keeps its generator.
quiet env CMAKE_GENERATOR=Ninja cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release "${testing[@]}"
quiet cmake --build "$here/build" -j"$(nproc)"

# A first argument that is no option names the show directory; without one
# the program takes the settings file's "dir" or ~/Orvalux. Either way the
# program makes the directory and copies in the shipped files it lacks.
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  set -- --dir "$1" "${@:2}"
fi
exec "$here/build/orvalux" "$@"
