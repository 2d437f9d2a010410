#!/usr/bin/env bash
# save_special_files.sh PITLANE: a save name that is no regular file (a named pipe, a
# link to a device, a folder) is kept aside like any unreadable save while the game
# runs on and saves at a quit signal; and a game stuck in a system call still ends when
# the signal comes again.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Whether process $1's signal set $2 (SigCgt: caught, ShdPnd: pending) holds SIGTERM.
has_term() {
  local mask
  mask=$(awk -v f="$2:" '$1 == f {print $2}' "/proc/$1/status" 2>/dev/null || true)
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}
# Waits until process $1 catches SIGTERM: a signal sent before would just kill it.
await_handler() {
  while kill -0 "$1" 2>/dev/null && ! has_term "$1" SigCgt; do sleep 0.05; done
}
# Waits until a SIGTERM sent to process $1 has been delivered (two pending ones are one).
await_delivery() {
  while kill -0 "$1" 2>/dev/null && has_term "$1" ShdPnd; do sleep 0.01; done
}

for kind in pipe device folder; do
  d="$dir/$kind"; mkdir -p "$d"
  case $kind in
    pipe) mkfifo "$d/sd.vrox"; is=-p; what="a named pipe" ;;
    device) ln -s /dev/zero "$d/sd.vrox"; is=-L; what="a character device" ;;
    folder) mkdir "$d/sd.vrox"; is=-d; what="a directory" ;;
  esac
  "$game" --headless --fixed-dt 0.02 --data-dir "$d" >"$dir/$kind.log" 2>&1 &
  pid=$!
  await_handler $pid
  # The quit comes once the save has been looked at (the handler is up before that).
  for _ in $(seq 400); do
    grep -qF "not a regular file" "$dir/$kind.log" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  kill -TERM $pid
  status=0; wait $pid || status=$?
  [ $status = 0 ] || { cat "$dir/$kind.log"; fail "$kind: exit status $status"; }
  grep -qF "not a regular file ($what)" "$dir/$kind.log" ||
    { cat "$dir/$kind.log"; fail "$kind: the log does not say '$what'"; }
  aside=$(ls "$d" | grep '^sd.vrox.unreadable-' || true)
  [ "$(echo "$aside" | wc -w)" = 1 ] || fail "$kind: expected one name kept aside, found: $aside"
  [ $is "$d/$aside" ] || fail "$kind: what was kept aside is not the $kind"
  [ -f "$d/sd.vrox" ] && [ ! -L "$d/sd.vrox" ] || fail "$kind: no save file written at quit"
  "$game" save show "$d/sd.vrox" >/dev/null || fail "$kind: the new save does not decode"
done

# The run ends and then waits, for ever, to open a pipe nobody reads: the second signal
# ends it at once.
mkfifo "$dir/report"
"$game" --headless --frames 5 --fixed-dt 0.02 --data-dir "$dir/stuck" --report "$dir/report" \
  >/dev/null 2>&1 &
pid=$!
await_handler $pid
kill -TERM $pid
await_delivery $pid
kill -TERM $pid 2>/dev/null || true
status=0; wait $pid || status=$?
[ $status = 143 ] || fail "stuck run: exit status $status, wanted 143 (SIGTERM)"
echo "special save files and quit signals: ok"
