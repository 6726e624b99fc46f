#!/usr/bin/env bash
# Runs Windows programs under Wine in a prefix of the caller's own.
#
#   wine-env.sh start PREFIX            make PREFIX (once) and start its server
#   wine-env.sh run PREFIX PROGRAM ...  start, then run PROGRAM under Wine
#   wine-env.sh env PREFIX              start, then print the exports a shell
#                                       or a test harness needs to run wine itself
#   wine-env.sh stop PREFIX             end that prefix's server and its programs
#
# PREFIX must be an absolute, writable folder; it is made on first use. Calls
# may run side by side: the first one boots the prefix and the others wait
# for it. No Mono or Gecko install dialogs, no debug chatter. The server
# stays until `stop` or ten idle minutes, so that every later program starts
# in a fraction of a second rather than in seconds.
set -euo pipefail

command="${1:?usage: wine-env.sh start|run|env|stop PREFIX [PROGRAM ARGS...]}"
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

start() {
  # Most calls find all done, and need no turn at the lock.
  [ -f "$prefix/.booted" ] && server_runs && return 0
  mkdir -p "$prefix"
  exec 9>"$prefix.lock"
  flock 9
  # With its standard streams closed, so that the server and the services it
  # starts hold no caller's pipe open: a test reading a program's output
  # would otherwise wait for them too. It ends by itself ten minutes after
  # the prefix's last program.
  local started=0
  if ! server_runs; then
    "$wineserver" -p600 </dev/null >/dev/null 2>&1 || true
    started=1
  fi
  # The services come up with the first program of a server; started here,
  # with closed streams too, they come up without the caller's pipe. A
  # prefix made before is brought up to date by the same wineboot.
  if [ ! -f "$prefix/.booted" ]; then
    "$wine" wineboot --init </dev/null >/dev/null 2>&1
    touch "$prefix/.booted"
  elif ((started)); then
    "$wine" wineboot </dev/null >/dev/null 2>&1
  fi
  flock -u 9
  exec 9>&-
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
  *) echo "wine-env.sh: unknown command '$command'" >&2; exit 2 ;;
esac
