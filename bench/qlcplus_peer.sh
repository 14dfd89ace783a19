# Sourced by window_cpu.sh --peer qlcplus: QLC+ (Debian package qlcplus)
# playing a chaser of the same rhythm beside the program, in a display of
# its own, both driving one universe of a private olad. The program drives
# channels 1-8 through OLA, QLC+ channels 9-16 through its E1.31 output
# into olad's E1.31 input; the universe merges them (HTP), and one OLA
# client records it, so both programs' lamp changes are counted on one clock.
#
# OLA's E1.31 plugin will not use the loopback interface and listens on
# every interface, and olad and QLC+ open ports of their own, so all of it
# runs in a private network namespace (as root, through unshare): its
# loopback and a link that leads nowhere, nothing reaches a network.
#   peer_enter_private_network ARGS...  re-runs the script in the namespace
#                                       (call first, with the script's args)
#   peer_start STEP_MS UNIVERSE  starts olad, a display and QLC+ playing;
#                                sets peer_pid, peer_xvfb_pid, peer_version
#                                and peer_lamps (the program's --lamps)
#   peer_record_start / peer_record_stop   records the universe meanwhile;
#                                sets program_dmx_changes, peer_dmx_changes

peer_netns_flag=ORVALUX_BENCH_PRIVATE_NETWORK

peer_enter_private_network() {
  local tool
  for tool in qlcplus olad ola_patch ola_uni_merge ola_dev_info ola_uni_info ola_recorder unshare setpriv ip; do
    command -v "$tool" >/dev/null ||
      { echo "$name: $tool is missing (apt-get install qlcplus ola util-linux iproute2)" >&2; exit 1; }
  done
  if [ -z "${!peer_netns_flag:-}" ]; then
    [ "$(id -u)" = 0 ] || { echo "$name: --peer needs root for its private network namespace" >&2; exit 1; }
    exec unshare --net -- env "$peer_netns_flag=1" bash "$0" "$@"
  fi
  ip link set lo up
  # OLA's E1.31 wants an interface other than the loopback; a pair of
  # virtual ends, both inside the namespace, is one that goes nowhere.
  ip link add peer0 type veth peer name peer1
  ip addr add 198.18.0.1/30 dev peer0
  ip link set peer1 up
  ip link set peer0 up
}

# olad as nobody (it refuses root), every plugin but E1.31 off,
# on its default RPC port: the namespace is private, and OLA's own tools
# only know that port.
peer_start_olad() {
  local universe="$1" conf="$work/olad" plugin
  mkdir -p "$conf"
  for plugin in artnet dummy espnet ftdidmx gpio karate kinet milinst nanoleaf opendmx openpixelcontrol osc \
                pathport renard sandnet shownet spi stageprofi uartdmx usbdmx usbpro usbserial dmx4linux; do
    echo "enabled = false" >"$conf/ola-$plugin.conf"
  done
  echo "enabled = true" >"$conf/ola-e131.conf"
  # olad writes its settings back: the directory is nobody's, reached
  # through the work directory.
  chown -R nobody "$conf"
  chmod 0700 "$conf"
  chmod 0711 "$work"
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    olad --no-http --no-register-with-dns-sd -c "$conf" -l 2 >"$work/olad.log" 2>&1 &
  stop_later $!
  # E1.31 is olad's only device; its first input port takes the universe,
  # which merges its sources highest value first. OLA's tools say nothing
  # through their exit status, so what they did is read back.
  local ready=""
  for _ in $(seq 100); do
    ola_patch --device 1 --port 0 --input --universe "$universe" >/dev/null 2>&1
    ola_uni_merge --universe "$universe" >/dev/null 2>&1
    if ola_dev_info 2>/dev/null | grep -q "IN.*patched to universe $universe\$" &&
       ola_uni_info 2>/dev/null | awk -v u="$universe" '$1 == u && $NF == "HTP" {found = 1} END {exit !found}'; then
      ready=1
      break
    fi
    sleep 0.1
  done
  [ -n "$ready" ] || { echo "$name: olad did not take the universe:" >&2; cat "$work/olad.log" >&2; exit 1; }
  peer_universe="$universe"
  peer_lamps=(--lamps "ola:$universe:9010")
}

# Two scenes (channels 9-16 all on, all off) and a chaser that loops them
# with no fades, started by loading the workspace in operate mode.
peer_write_workspace() {
  local step_ms="$1" universe="$2" file="$3" on="" off="" c
  for c in 0 1 2 3 4 5 6 7; do on+="${on:+,}$c,255"; off+="${off:+,}$c,0"; done
  cat >"$file" <<QXW
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE Workspace>
<Workspace xmlns="http://www.qlcplus.org/Workspace" CurrentWindow="VirtualConsole">
 <Creator>
  <Name>Q Light Controller Plus</Name>
  <Version>4.12.6</Version>
  <Author>bench</Author>
 </Creator>
 <Engine Autostart="2">
  <InputOutputMap>
   <Universe Name="Universe 1" ID="0">
    <Output Plugin="E1.31" UID="127.0.0.1" Line="0">
     <PluginParameters multicast="0" ucastIP="127.0.0.1" universe="$universe"/>
    </Output>
   </Universe>
  </InputOutputMap>
  <Fixture>
   <Manufacturer>Generic</Manufacturer>
   <Model>Generic</Model>
   <Mode>8 Channel</Mode>
   <ID>0</ID>
   <Name>Lamps</Name>
   <Universe>0</Universe>
   <Address>8</Address>
   <Channels>8</Channels>
  </Fixture>
  <Function ID="0" Type="Scene" Name="On">
   <Speed FadeIn="0" FadeOut="0" Duration="0"/>
   <FixtureVal ID="0">$on</FixtureVal>
  </Function>
  <Function ID="1" Type="Scene" Name="Off">
   <Speed FadeIn="0" FadeOut="0" Duration="0"/>
   <FixtureVal ID="0">$off</FixtureVal>
  </Function>
  <Function ID="2" Type="Chaser" Name="Steps">
   <Speed FadeIn="0" FadeOut="0" Duration="$step_ms"/>
   <Direction>Forward</Direction>
   <RunOrder>Loop</RunOrder>
   <SpeedModes FadeIn="PerStep" FadeOut="PerStep" Duration="PerStep"/>
   <Step Number="0" FadeIn="0" Hold="$step_ms" FadeOut="0">0</Step>
   <Step Number="1" FadeIn="0" Hold="$step_ms" FadeOut="0">1</Step>
  </Function>
 </Engine>
</Workspace>
QXW
}

peer_start() {
  local step_ms="$1" universe="$2"
  peer_version="$(QT_QPA_PLATFORM=offscreen qlcplus --version 2>/dev/null | sed -n 's/^Q Light Controller Plus version //p')"
  peer_start_olad "$universe"
  start_display
  peer_xvfb_pid="$display_pid"
  peer_write_workspace "$step_ms" "$universe" "$work/peer.qxw"
  # Its settings in a home of its own; no sound server of the user's is
  # reached (it plays no audio, and must neither fail nor wait on one).
  mkdir -p "$work/qlcplus-home" "$work/qlcplus-runtime"
  chmod 0700 "$work/qlcplus-runtime"
  HOME="$work/qlcplus-home" XDG_CONFIG_HOME="$work/qlcplus-home/.config" XDG_RUNTIME_DIR="$work/qlcplus-runtime" \
    PULSE_SERVER="unix:$work/qlcplus-runtime/none" QT_QPA_PLATFORM=xcb DISPLAY="$display" \
    qlcplus --open "$work/peer.qxw" --operate >"$work/qlcplus.log" 2>&1 &
  peer_pid=$!
  stop_later "$peer_pid"
  DISPLAY="$display" timeout 20 xdotool search --sync --pid "$peer_pid" --name 'Q Light Controller Plus' >/dev/null ||
    { echo "$name: QLC+ showed no window:" >&2; cat "$work/qlcplus.log" >&2; exit 1; }
}

peer_record_start() {
  ola_recorder --record "$work/universe.show" --universes "$peer_universe" >/dev/null 2>&1 &
  peer_recorder_pid=$!
  stop_later "$peer_recorder_pid"
}

# The recorder saves its show when interrupted: a line per frame
# ("UNIVERSE v1,v2,..."), the milliseconds to the next between them.
peer_record_stop() {
  kill -INT "$peer_recorder_pid"
  wait "$peer_recorder_pid" 2>/dev/null || true
  read -r program_dmx_changes peer_dmx_changes < <(awk -F'[ ,]' '
    NF > 1 {
      a = ""; b = ""
      for (i = 2; i <= 9; i++) a = a " " ($i + 0)
      for (i = 10; i <= 17; i++) b = b " " ($i + 0)
      if (n++ > 0) { ca += (a != pa); cb += (b != pb) }
      pa = a; pb = b
    }
    END { print ca + 0, cb + 0 }' "$work/universe.show")
}
