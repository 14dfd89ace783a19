#!/usr/bin/env bash
# Formats the tracked C++ sources by .clang-format:
#   scripts/format.sh            rewrites those that differ
#   scripts/format.sh --check    lists them and exits 1 when there are any
# The style is clang-format 19's (Debian package clang-format-19, installed
# when missing); CLANG_FORMAT names another binary of that version.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/setup_steps.sh"

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

clang_format="${CLANG_FORMAT:-clang-format-19}"
[ -n "${CLANG_FORMAT:-}" ] || command -v "$clang_format" >/dev/null || install_missing clang-format-19
cd "$here"
# A configuration the binary cannot read would otherwise show as every file differing.
"$clang_format" --style=file --dump-config >/dev/null

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P 8 "$clang_format" --style=file -i
  exit 0
fi
differ=0
for f in "${files[@]}"; do
  if ! "$clang_format" --style=file "$f" | cmp -s - "$f"; then
    echo "$f"
    differ=1
  fi
done
exit $differ
