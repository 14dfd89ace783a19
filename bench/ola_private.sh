# Sourced by window_cpu.sh --ola N: the program's lamps through a private
# olad with nothing but its dummy device, and a recorder listening to N
# universes (which keeps the universes without a port alive, as a receiver
# on the rig would, and counts what reached each). OLA's tools speak to
# port 9010 only, so all of it runs in a private network namespace (as root,
# through unshare), where that port is free and nothing reaches a network.
#   ola_enter_private_network ARGS...  re-runs the script in the namespace
#                                      (call first, with the script's args)
#   ola_start UNIVERSES                starts olad and the recorder; with
#                                      more than one universe writes a patch
#                                      that puts every lamp line on each of
#                                      them; sets ola_lamps (the program's
#                                      --lamps and --patch)
#   ola_record_stop                    sets ola_frames and ola_changes, one
#                                      word per universe

ola_netns_flag=ORVALUX_BENCH_OLA_NETWORK

ola_enter_private_network() {
  local tool
  for tool in olad ola_recorder unshare setpriv ip; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (apt-get install ola util-linux iproute2)" >&2; exit 1; }
  done
  if [ -z "${!ola_netns_flag:-}" ]; then
    [ "$(id -u)" = 0 ] || { echo "$name: --ola needs root for its private network namespace" >&2; exit 1; }
    exec unshare --net -- env "$ola_netns_flag=1" bash "$0" "$@"
  fi
  ip link set lo up
}

ola_start() {
  local universes="$1" conf="$work/olad" plugin u list="1"
  mkdir -p "$conf"
  for plugin in artnet e131 espnet ftdidmx gpio karate kinet milinst nanoleaf opendmx openpixelcontrol osc \
                pathport renard sandnet shownet spi stageprofi uartdmx usbdmx usbpro usbserial dmx4linux; do
    echo "enabled = false" >"$conf/ola-$plugin.conf"
  done
  echo "enabled = true" >"$conf/ola-dummy.conf"
  echo "1-1-O-0 = 1" >"$conf/ola-port.conf"  # the dummy device's output carries universe 1
  chown -R nobody "$conf"
  chmod 0700 "$conf"
  chmod 0711 "$work"
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    olad --no-http --no-register-with-dns-sd -c "$conf" -l 2 >"$work/olad.log" 2>&1 &
  stop_later $!
  for ((u = 2; u <= universes; u++)); do list+=",$u"; done
  ola_lamps=(--lamps "ola:1:9010")
  if [ "$universes" -gt 1 ]; then
    # Lamp line n on channel n of every universe: each change of the
    # player's lamps moves all of them.
    local line
    for ((line = 1; line <= 8; line++)); do
      for ((u = 1; u <= universes; u++)); do echo "$line $u:$line 255"; done
    done >"$work/bench.patch"
    ola_lamps+=(--patch "$work/bench.patch")
  fi
  local ready=""
  for _ in $(seq 100); do
    ola_recorder --record "$work/universes.show" --universes "$list" >/dev/null 2>&1 &
    ola_recorder_pid=$!
    sleep 0.2
    kill -0 "$ola_recorder_pid" 2>/dev/null && { ready=1; break; }
  done
  [ -n "$ready" ] || { echo "$name: olad did not answer:" >&2; cat "$work/olad.log" >&2; exit 1; }
  stop_later "$ola_recorder_pid"
}

# The recorder saves its show when interrupted: a line per frame
# ("UNIVERSE v1,v2,..."), the milliseconds to the next between them.
ola_record_stop() {
  kill -INT "$ola_recorder_pid"
  wait "$ola_recorder_pid" 2>/dev/null || true
  read -r ola_frames ola_changes < <(awk '
    NF == 2 {
      n[$1]++
      if ($1 in last && last[$1] != $2) c[$1]++
      last[$1] = $2
    }
    END {
      for (u = 1; u in n; u++) { f = f (f == "" ? "" : "/") n[u]; ch = ch (ch == "" ? "" : "/") c[u] + 0 }
      print f, ch
    }' "$work/universes.show")
}
