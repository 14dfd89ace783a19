# Sourced by the benchmarks: what processes used over one span of wall time.
#   measure_use SECONDS PID [OTHER_PID...]  sets cpu_percent, wakeups_per_s
#                                           (PID's), other_cpu_percent (the
#                                           first other's) and, for every PID
#                                           given in order, cpu_percents[i]
#                                           and wakeups_per_s_of[i]
#   report_use TITLE GOAL_PERCENT [NOTE]    prints PID's, exits 1 when the
#                                           goal (CPU share of one core) is
#                                           missed
# Wake-ups are the context switches of all the process's threads, voluntary
# and not: each one is a time the process was put on a core. CPU time is the
# whole process's, all its threads.

ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime
switches_of() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {print n + 0}'
}

measure_use() {
  local seconds="$1"
  shift
  local pids=("$@") hz w0 w1 wall_s i
  local t0=() s0=() t1=() s1=()
  hz="$(getconf CLK_TCK)"
  w0="$(date +%s%N)"
  for i in "${!pids[@]}"; do t0[i]="$(ticks_of "${pids[i]}")"; s0[i]="$(switches_of "${pids[i]}")"; done
  sleep "$seconds"
  w1="$(date +%s%N)"
  for i in "${!pids[@]}"; do t1[i]="$(ticks_of "${pids[i]}")"; s1[i]="$(switches_of "${pids[i]}")"; done
  wall_s="$(awk -v ns="$((w1 - w0))" 'BEGIN {print ns / 1e9}')"
  cpu_percents=()
  wakeups_per_s_of=()
  for i in "${!pids[@]}"; do
    cpu_percents[i]="$(awk -v t="$((t1[i] - t0[i]))" -v hz="$hz" -v s="$wall_s" 'BEGIN {printf "%.2f", 100 * t / hz / s}')"
    wakeups_per_s_of[i]="$(awk -v n="$((s1[i] - s0[i]))" -v s="$wall_s" 'BEGIN {printf "%.1f", n / s}')"
  done
  cpu_percent="${cpu_percents[0]}"
  wakeups_per_s="${wakeups_per_s_of[0]}"
  other_cpu_percent="${cpu_percents[1]:-}"
  measured_s="$wall_s"
}

report_use() {
  local title="$1" goal="$2" note="${3:-}"
  local met
  met="$(awk -v p="$cpu_percent" -v g="$goal" 'BEGIN {print (p <= g) ? "met" : "NOT met"}')"
  printf '%s: %s %% of one core, %s wake-ups/s over %.1f s' "$title" "$cpu_percent" "$wakeups_per_s" "$measured_s"
  [ -n "$other_cpu_percent" ] && printf ' (X server %s %%)' "$other_cpu_percent"
  [ -n "$note" ] && printf ', %s' "$note"
  printf ' (goal <= %s %%): %s\n' "$goal" "$met"
  [ "$met" = met ]
}
