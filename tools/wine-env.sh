#!/usr/bin/env bash
# Runs Windows programs under Wine in a prefix of the caller's own.
#
#   wine-env.sh start PREFIX            make and boot PREFIX (once) and start its server
#   wine-env.sh run PREFIX PROGRAM ...  start, then run PROGRAM under Wine
#   wine-env.sh env PREFIX              start, then print the exports a shell
#                                       or a test harness needs to run wine itself
#   wine-env.sh stop PREFIX             end that prefix's server and its programs
#   wine-env.sh remove PREFIX           stop, then remove PREFIX: the next start
#                                       makes it anew, as on a new machine
#
# PREFIX must be an absolute, writable folder; it is made on first use. Calls
# may run side by side: the first one boots the prefix and the others wait
# for it, each at most ORVANE_WINE_START_LIMIT seconds (150 by default) for
# its turn and the boot together; past that it names the lock's holder on
# standard error and fails. A start killed at any point leaves nothing that
# holds up the next one, which boots again what was cut short.
# No Mono or Gecko install dialogs, no debug chatter. The server
# stays until `stop` or ten idle minutes, so that every later program starts
# in a fraction of a second rather than in seconds.
set -euo pipefail

command="${1:?usage: wine-env.sh start|run|env|stop|remove PREFIX [PROGRAM ARGS...]}"
prefix="${2:?wine-env.sh: PREFIX is missing}"
shift 2
case "$prefix" in
  /*) ;;
  *) echo "wine-env.sh: PREFIX must be an absolute path: $prefix" >&2; exit 2 ;;
esac

export WINEPREFIX="$prefix"
export WINEDEBUG="${ORVANE_WINEDEBUG:--all}"   # another value only to look into a fault
export WINEDLLOVERRIDES="mscoree,mshtml="
# 64-bit Wine only: no 32-bit loader is installed, and none is asked for.
export WINELOADER=/usr/lib/wine/wine64
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
# How long a call waits for its turn at the lock and for the prefix's boot,
# together, before it gives up and says why. A cold boot takes seconds; this
# is many times that, so that only a hang or a stuck holder reaches it.
start_limit="${ORVANE_WINE_START_LIMIT:-150}"
begun=$SECONDS

# Whether the prefix's server runs: it works in a folder named for the
# prefix's device and inode. Asking a second server to start instead would
# let it race the running one for a moment, and a program starting then can
# fail.
server_runs() {
  local id process name
  [ -d "$prefix" ] || return 1
  id="server-$(stat -c '%d %i' "$prefix" | { read -r dev ino; printf '%x-%x' "$dev" "$ino"; })"
  # Through /proc by hand: a minimal Debian has no pgrep.
  for process in /proc/[0-9]*; do
    { read -r name <"$process/comm"; } 2>/dev/null || continue
    case "$name" in wineserver*) ;; *) continue ;; esac
    case "$(readlink "$process/cwd" 2>/dev/null)" in
      */"$id") return 0 ;;
    esac
  done
  return 1
}

# Who has the prefix's lock, for the message of a wait that gave up: the
# process that took it (from the kernel's lock table) and every process that
# has the lock file open.
report_lock_holders() {
  local lock="$1" inode taker
  inode="$(stat -c %i "$lock")"
  taker="$(awk -v inode="$inode" '$2 != "->" && $6 ~ (":" inode "$") { print $5; exit }' /proc/locks)"
  if [ -n "$taker" ]; then
    echo "  taken by process $taker ($(cat "/proc/$taker/comm" 2>/dev/null || echo "ended since"))"
  fi
  find /proc/[0-9]*/fd -maxdepth 1 -lname "$lock" 2>/dev/null | while read -r fd; do
    pid="${fd#/proc/}" && pid="${pid%%/*}"
    echo "  open in process $pid: $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
  done
}

# Seconds left of this call's limit, at least one.
seconds_left() {
  local left=$((start_limit - (SECONDS - begun)))
  echo $((left > 0 ? left : 1))
}

# Ends the prefix's server and every program it serves, and waits until it
# is gone.
stop_server() {
  "$wineserver" -k </dev/null >/dev/null 2>&1 9>&- || true
  local deadline=$((SECONDS + $(seconds_left)))
  while server_runs; do
    if ((SECONDS >= deadline)); then
      echo "wine-env.sh: the server of $prefix would not end" >&2
      exit 1
    fi
    sleep 0.1
  done
}

# Takes the prefix's lock on descriptor 9, waiting the call's limit at most.
take_lock() {
  mkdir -p "$(dirname "$prefix")"
  local lock="$prefix.lock"
  begun=$SECONDS
  exec 9>"$lock"
  if ! flock -w "$start_limit" 9; then
    exec 9>&-
    {
      echo "wine-env.sh: gave up after $((SECONDS - begun)) s waiting for $lock, the lock of the prefix's boot;"
      report_lock_holders "$lock"
    } >&2
    exit 1
  fi
}

release_lock() {
  flock -u 9
  exec 9>&-
}

# Under the lock, so that no start boots the prefix while it goes.
remove() {
  take_lock
  if server_runs; then
    stop_server
  fi
  rm -rf -- "$prefix"
  release_lock
}

start() {
  # Most calls find all done, and need no turn at the lock.
  [ -f "$prefix/.booted" ] && server_runs && return 0
  take_lock
  # Every program started from here on runs with the lock's descriptor
  # closed (9>&-): the server and the services outlive this call, and one
  # of them holding the lock would make every later call wait for the
  # server's idle end. Their standard streams are closed too, so that they
  # hold no caller's pipe open: a test reading a program's output would
  # otherwise wait for them. The server ends by itself ten minutes after the
  # prefix's last program.
  local started=0 boot=()
  if [ ! -f "$prefix/.booted" ]; then
    # Only a boot cut short leaves a server running without the mark: no
    # program runs in a prefix before its boot is done. What such a boot
    # left behind (its wineboot, half-started services) would hold up the
    # boot below, so it ends first.
    if server_runs; then
      stop_server
    fi
    # A folder this script made for a first boot that was cut short: Wine
    # cannot finish a prefix half made (its system folder may lack even
    # kernel32.dll), so it is made anew. A folder of anyone else's is never
    # removed, only booted.
    if [ -f "$prefix/.booting" ]; then
      rm -rf -- "$prefix"
    fi
    if [ ! -e "$prefix" ] || [ -z "$(ls -A "$prefix")" ]; then
      mkdir -p "$prefix"
      touch "$prefix/.booting"
    fi
  fi
  if ! server_runs; then
    "$wineserver" -p600 </dev/null >/dev/null 2>&1 9>&- || true
    started=1
  fi
  # The services come up with the first program of a server; started here,
  # they come up without the caller's pipe. A prefix made before is brought
  # up to date by the same wineboot; one whose first boot was cut short has
  # no mark yet and is booted again.
  if [ ! -f "$prefix/.booted" ]; then
    boot=(wineboot --init)
  elif ((started)); then
    boot=(wineboot)
  fi
  if ((${#boot[@]})); then
    local status=0
    timeout --kill-after=10 "$(seconds_left)" setarch x86_64 -R "$wine" "${boot[@]}" </dev/null >/dev/null 2>&1 9>&- || status=$?
    if ((status == 124 || status == 137)); then
      echo "wine-env.sh: ${boot[*]} of $prefix did not finish within $start_limit s of this call" >&2
      exit 1
    elif ((status)); then
      echo "wine-env.sh: ${boot[*]} of $prefix failed with status $status" >&2
      exit 1
    fi
    touch "$prefix/.booted"
    rm -f "$prefix/.booting"
  fi
  release_lock
}

case "$command" in
  start) start ;;
  # Without address space randomisation: now and then a random mapping lands
  # where Wine must put the shared user data, and the program then fails to
  # start ("failed to map the shared user data") with status 1.
  run) start; exec setarch x86_64 -R "$wine" "$@" ;;
  env)
    start
    printf 'export WINEPREFIX=%q WINEDEBUG=%q WINEDLLOVERRIDES=%q WINELOADER=%q\n' \
      "$WINEPREFIX" "$WINEDEBUG" "$WINEDLLOVERRIDES" "$WINELOADER"
    printf 'export WINE=%q\n' "$wine"
    echo "# run programs as: setarch x86_64 -R \"\$WINE\" PROGRAM.exe (see run)" ;;
  stop) [ -d "$prefix" ] && "$wineserver" -k 2>/dev/null || true ;;
  remove) remove ;;
  *) echo "wine-env.sh: unknown command '$command'" >&2; exit 2 ;;
esac
