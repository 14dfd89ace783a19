#!/usr/bin/env bash
# Builds Orvalux with warnings as errors and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages=(cmake g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux hershey-fonts-data
          libgtest-dev libieee1284-3-dev libola-dev ola libsndfile1-dev xvfb xauth
          mandoc desktop-file-utils)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "test.sh: please install as root: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$here" -B "$here/build-ci" -DORVALUX_WERROR=ON && cmake --build "$here/build-ci" -j"$(nproc)"; } \
    >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

cd "$here/build-ci"
# Tests of the SDL window need a display; a private virtual one serves when
# there is none.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)"
fi
exec ctest --output-on-failure -j"$(nproc)"
