#!/usr/bin/env bash
# The program on a fresh Debian machine: a minimal bookworm root made with
# debootstrap, a clean clone of this checkout's last commit copied in, and
# in that root, as a new user meets it:
#   start    ./run.sh timed from its start to the program's first frame (a
#            headless script that shoots the screen at once), with the time
#            its steps took: the packages, configuring, building. Goal: at
#            most 90 s.
#   package  the Debian package from `cpack -G DEB` in the build tree, put
#            into a second fresh root: its named dependencies installed,
#            then `dpkg -i`, a headless start as an ordinary user, and
#            `dpkg -r`, which must leave no file or folder of it behind.
# Needs root, the Debian package debootstrap and Debian's mirror.
#   bench/fresh_machine.sh [start|package|all]     (default: all)
# CPUS=N limits the trial to N processors, as nproc then sees them (default
# 8, a share of this machine); WORK=DIR is where the roots are made
# (default /tmp/orvalux-fresh; the debootstrap root is kept there as
# base.tar for the next run); REV=COMMIT tries another commit than the last
# (an older one, for a figure to compare with).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
what="${1:-all}"
cpus="${CPUS:-8}"
work="${WORK:-/tmp/orvalux-fresh}"
rev="${REV:-HEAD}"
mirror=http://deb.debian.org/debian
goal_s=90

say() { echo "fresh_machine: $*"; }
fail() { say "$*" >&2; exit 1; }
case "$what" in start | package | all) ;; *) fail "unknown step $what (start, package or all)" ;; esac
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap and chroot)"
command -v debootstrap >/dev/null || fail "debootstrap is missing (apt-get install debootstrap)"

mkdir -p "$work"
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done
}
trap cleanup EXIT

# A new root from the kept debootstrap tarball; DNS from this machine.
new_root() {
  local root="$work/$1"
  if [ ! -f "$work/base.tar" ]; then
    say "debootstrap --variant=minbase bookworm (once; kept as $work/base.tar)"
    rm -rf "$work/base"
    debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
      fail "debootstrap failed; see $work/debootstrap.log"
    tar -C "$work/base" -cf "$work/base.tar" .
    rm -rf "$work/base"
  fi
  rm -rf "$root"
  mkdir -p "$root"
  tar -C "$root" -xf "$work/base.tar"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_proc "$1"
}

mount_proc() {
  mount -t proc proc "$work/$1/proc"
  mounted+=("$work/$1/proc")
}

# Runs a command in a root, as root, with a plain environment.
in_root() {
  local root="$work/$1"
  shift
  taskset -c "0-$((cpus - 1))" chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_trial() {
  new_root build
  local root="$work/build"
  git clone --quiet --no-checkout "$here" "$root/src/orvalux"
  git -C "$root/src/orvalux" checkout --quiet "$(git -C "$here" rev-parse "$rev")"
  git -C "$root/src/orvalux" log -1 --format='fresh_machine: clean clone of %h %s'
  printf 'wait 0\nshot /root/first-frame.png\nend\n' >"$root/root/first.txt"
  # Each command of run.sh is stamped as it starts, for the steps' times
  # (bash takes no PS4 from the environment when run as root).
  cat >"$root/root/timed-run.sh" <<'EOF'
exec 9>/root/run-trace.log
BASH_XTRACEFD=9
PS4='+ $(date +%s%N) '
set -x
set -- /root/show --script /root/first.txt
source /src/orvalux/run.sh
EOF
  say "./run.sh on $cpus processors (nproc: $(in_root build nproc)), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  local start end
  start="$(now_ms)"
  in_root build bash -c 'cd /src/orvalux && bash /root/timed-run.sh' >"$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; fail "./run.sh failed"; }
  end="$(now_ms)"
  [ -s "$root/root/first-frame.png" ] || fail "./run.sh ended without the first frame"
  local total=$((end - start))

  # The steps: from the first line of each to the first line of the next.
  awk -v start="$start" -v end="$end" '
    function step(name, at) { if (last != "") t[last] += at - from; last = name; from = at }
    $1 ~ /^\++$/ && $2 ~ /^[0-9]+$/ {
      at = int($2 / 1000000)
      if (first == "") { first = at; step("preparing", start) }
      if ($0 ~ /apt-get update/ && !seen_update++) step("packages", at)
      else if ($0 ~ / cmake -S /) step("configuring", at)
      else if ($0 ~ / cmake --build /) step("building", at)
      else if ($0 ~ /exec .*orvalux /) step("program to first frame", at)
    }
    END {
      step("", end)
      n = split("preparing,packages,configuring,building,program to first frame", order, ",")
      for (i = 1; i <= n; i++) printf "  %-24s %6.1f s\n", order[i], t[order[i]] / 1000
    }' "$root/root/run-trace.log" >"$work/steps.txt"
  say "installed: $(grep -o '^Installing: .*' "$work/run.log" | cut -c13- | wc -w) packages named by run.sh," \
      "$(in_root build dpkg-query -W -f='.\n' | wc -l) packages in the root in all," \
      "$(du -sm "$root/var/cache/apt/archives" | cut -f1) MB downloaded"
  cat "$work/steps.txt"
  local met="NOT met"
  [ "$total" -le $((goal_s * 1000)) ] && met=met
  say "./run.sh to the first frame: $((total / 1000)).$((total % 1000 / 100)) s (goal <= $goal_s s): $met;" \
      "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
  [ "$met" = met ] || start_missed=1
}

package_trial() {
  if [ -x "$work/build/src/orvalux/build/orvalux" ] && [ "$what" = package ]; then
    mount_proc build  # the root of an earlier start trial
  elif [ ! -x "$work/build/src/orvalux/build/orvalux" ]; then
    start_trial
  fi
  local build="$work/build"
  say "cpack -G DEB in the run.sh build tree"
  in_root build bash -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq dpkg-dev file >/dev/null &&
    cd /src/orvalux/build && cpack -G DEB' >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
  local deb
  deb="$(ls "$build"/src/orvalux/build/orvalux_*.deb)"
  say "$(basename "$deb"): $(du -k "$deb" | cut -f1) kB; Depends: $(dpkg-deb -f "$deb" Depends)"

  new_root use
  local root="$work/use"
  cp "$deb" "$root/root/"
  local name
  name="$(basename "$deb")"
  in_root use bash -c "apt-get update -qq && apt-get satisfy -y -qq --no-install-recommends \
    \"\$(dpkg-deb -f /root/$name Depends)\"" >"$work/deps.log" 2>&1 ||
    { cat "$work/deps.log" >&2; fail "its dependencies do not install"; }
  in_root use useradd --create-home show
  local listing='find / -xdev ! -path "/proc/*" ! -path "/var/lib/dpkg/*" ! -path "/var/cache/*" ! -path "/var/log/*" ! -path "/home/*" ! -path "/root/*" ! -path "/tmp/*" ! -path /etc/ld.so.cache | sort'
  in_root use bash -c "$listing" >"$work/before.txt"
  in_root use dpkg -i "/root/$name" >"$work/dpkg-i.log" 2>&1 || { cat "$work/dpkg-i.log" >&2; fail "dpkg -i failed"; }
  say "dpkg -i: installed $(in_root use dpkg -L orvalux | wc -l) paths"

  printf 'wait 500\nshot /tmp/started.png\nend\n' >"$root/tmp/start.txt"
  chmod a+r "$root/tmp/start.txt"
  chroot --userspec=show:show "$root" /usr/bin/env -i HOME=/home/show PATH=/usr/bin:/bin \
    orvalux --script /tmp/start.txt >"$work/started.log" 2>&1 || { cat "$work/started.log" >&2; fail "orvalux did not start"; }
  [ -s "$root/tmp/started.png" ] || fail "the installed program shot no picture"
  for f in Icon.Dat LICHT.SUP BEISPIEL.MOD BEISPIEL.Idx; do
    cmp -s "$root/usr/share/orvalux/$f" "$root/home/show/Orvalux/$f" || fail "~/Orvalux lacks the shipped $f"
  done
  say "orvalux --script started as a user: exit 0, picture shot, ~/Orvalux filled from /usr/share/orvalux"

  in_root use dpkg -r orvalux >"$work/dpkg-r.log" 2>&1 || { cat "$work/dpkg-r.log" >&2; fail "dpkg -r failed"; }
  in_root use bash -c "$listing" >"$work/after.txt"
  if ! diff "$work/before.txt" "$work/after.txt" >"$work/left.txt"; then
    cat "$work/left.txt" >&2
    fail "dpkg -r left the lines above changed"
  fi
  say "dpkg -r: every file and folder of the package gone, nothing else changed"
}

start_missed=0
[ "$what" = package ] || start_trial
[ "$what" = start ] || package_trial
exit "$start_missed"
