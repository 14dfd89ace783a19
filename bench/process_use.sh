# Sourced by the benchmarks: what a process used over a span of wall time.
#   measure_use SECONDS PID [OTHER_PID]   sets cpu_percent, wakeups_per_s
#                                         (and other_cpu_percent)
#   report_use TITLE GOAL_PERCENT [NOTE]  prints them, exits 1 when the goal
#                                         (CPU share of one core) is missed
# Wake-ups are the context switches of all the process's threads, voluntary
# and not: each one is a time the process was put on a core.

ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # utime + stime
switches_of() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {print n + 0}'
}

measure_use() {
  local seconds="$1" pid="$2" other="${3:-}"
  local hz t0 s0 o0 w0 t1 s1 o1 w1
  hz="$(getconf CLK_TCK)"
  t0="$(ticks_of "$pid")"; s0="$(switches_of "$pid")"; w0="$(date +%s%N)"
  [ -n "$other" ] && o0="$(ticks_of "$other")"
  sleep "$seconds"
  t1="$(ticks_of "$pid")"; s1="$(switches_of "$pid")"; w1="$(date +%s%N)"
  [ -n "$other" ] && o1="$(ticks_of "$other")"
  local wall_s
  wall_s="$(awk -v ns="$((w1 - w0))" 'BEGIN {print ns / 1e9}')"
  cpu_percent="$(awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$wall_s" 'BEGIN {printf "%.2f", 100 * t / hz / s}')"
  wakeups_per_s="$(awk -v n="$((s1 - s0))" -v s="$wall_s" 'BEGIN {printf "%.1f", n / s}')"
  other_cpu_percent=""
  [ -n "$other" ] && other_cpu_percent="$(awk -v t="$((o1 - o0))" -v hz="$hz" -v s="$wall_s" \
    'BEGIN {printf "%.2f", 100 * t / hz / s}')"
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
