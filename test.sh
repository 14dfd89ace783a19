#!/usr/bin/env bash
# Builds Orvalux twice and runs every test in both builds:
#   build-ci/    g++, warnings as errors, Release: what run.sh and the
#                install build; g++ 12 warns at -O3 of things -O2 lets pass
#   build-asan/  clang, warnings as errors, AddressSanitizer and
#                UndefinedBehaviorSanitizer, and the fuzz targets of fuzz/,
#                each of which gets a short bounded run as a ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/setup_steps.sh"

clang_version=19
packages=(cmake g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux hershey-fonts-data
          libgtest-dev libieee1284-3-dev libola-dev ola libsndfile1-dev libdbus-1-dev libasound2-dev
          xvfb xauth xdotool x11-utils openbox
          mandoc desktop-file-utils strace "clang-$clang_version" "libclang-rt-$clang_version-dev" "llvm-$clang_version")

install_missing "${packages[@]}"

# Undefined behaviour stops the program; leaks are reported, but for what the
# system's libraries keep (lsan.supp). The sanitized build runs its own
# programs while it builds, so this holds from here on.
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export ASAN_SYMBOLIZER_PATH="/usr/lib/llvm-$clang_version/bin/llvm-symbolizer"

quiet cmake -S "$here" -B "$here/build-ci" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DORVALUX_WERROR=ON
quiet env CXX="clang++-$clang_version" cmake -S "$here" -B "$here/build-asan" -G "Unix Makefiles" \
  -DBUILD_TESTING=ON -DORVALUX_WERROR=ON -DORVALUX_SANITIZE=ON -DORVALUX_FUZZ=ON
# Both builds draw on one pool of nproc jobs.
quiet make -j"$(nproc)" -f - <<MAKE
all: ci asan
ci:
	+\$(MAKE) -C "$here/build-ci"
asan:
	+\$(MAKE) -C "$here/build-asan"
MAKE

# Tests of the SDL window need a display; a private virtual one serves when
# there is none.
run_tests() {
  local dir="$1"
  echo "== ctest in ${dir#"$here/"}"
  cd "$dir"
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)"
  else
    ctest --output-on-failure -j"$(nproc)"
  fi
}

status=0
run_tests "$here/build-ci" || status=1
run_tests "$here/build-asan" || status=1
exit $status
