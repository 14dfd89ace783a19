#!/usr/bin/env bash
# Builds Orvalux and starts it in a show directory.
#   ./run.sh [SHOW_DIR] [orvalux options...]
# SHOW_DIR defaults to ~/Orvalux. The program copies in the shipped data
# files that are missing there; files already there are never touched.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages=(cmake g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux hershey-fonts-data
          libgtest-dev libieee1284-3-dev libola-dev ola libsndfile1-dev)

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "run.sh: please install as root: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Runs a build step quietly; its output is shown only when it fails.
quiet() {
  local log
  log="$(mktemp)"
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
}

install_missing "${packages[@]}"
quiet cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release
quiet cmake --build "$here/build" -j"$(nproc)"

# A first argument that is no option names the show directory; without one
# the program takes the settings file's "dir" or ~/Orvalux. Either way the
# program makes the directory and copies in the shipped files it lacks.
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  set -- --dir "$1" "${@:2}"
fi
exec "$here/build/orvalux" "$@"
