#!/usr/bin/env bash
# save_special_files.sh PITLANE: a save name that is no regular file (a named pipe, a
# link to a device, a folder) is kept aside like any unreadable save while the game
# runs on and saves at a quit signal; a pipe named as the report is refused before the
# run; and a second signal ends the program at once.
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

# A pipe named as the report is refused before the run, never waited on.
mkfifo "$dir/report"
status=0
out=$(timeout 60 "$game" --headless --frames 5 --fixed-dt 0.02 --data-dir "$dir/piped" \
  --report "$dir/report" 2>&1) || status=$?
[ $status = 2 ] || { echo "$out"; fail "a pipe as the report: exit status $status, wanted 2"; }

# A second signal while the first is being handled ends the program at once: both come
# while the game is stopped, so they are delivered one after the other on its return.
"$game" --headless --fixed-dt 0.02 --data-dir "$dir/twice" >/dev/null 2>&1 &
pid=$!
await_handler $pid
kill -STOP $pid
kill -INT $pid
kill -TERM $pid
kill -CONT $pid
status=0; wait $pid || status=$?
[ $status = 143 ] || [ $status = 130 ] ||
  fail "two signals: exit status $status, wanted 143 or 130 (the second signal's)"
echo "special save files and quit signals: ok"
