#!/usr/bin/env bash
# game_special_files.sh PITLANE: every file the game opens, named by a flag or found in the
# data folder, may be a named pipe or a device: none of them ever holds the game up. A file
# it must read (--input) or write (--report) is refused with one line and status 2 before
# the first frame; the analytics log, which never stands in the way of play, is dropped
# with one warning and the run goes on to its end.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkfifo "$dir/pipe"
# Each case: a name, the expected status, a part of the output, the flags.
cases=(
  "input-pipe|2|--input $dir/pipe: cannot read the input script: not a regular file|--input $dir/pipe"
  "input-zero|2|--input /dev/zero: cannot read the input script: not a regular file|--input /dev/zero"
  "input-folder|2|cannot read the input script: is a directory, not a file|--input $dir"
  "report-pipe|2|--report: cannot write $dir/pipe: not a regular file (a named pipe)|--report $dir/pipe"
  "report-zero|2|--report: cannot write /dev/zero: not a regular file (a character device)|--report /dev/zero"
  "report-nowhere|2|--report: cannot write $dir/none/r.json|--report $dir/none/r.json"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name want text flags <<<"$c"
  status=0
  # shellcheck disable=SC2086
  out=$(timeout 60 "$game" --headless --frames 30 --fixed-dt 0.02 --data-dir "$dir/d-$name" \
    $flags 2>&1) || status=$?
  [ "$status" = "$want" ] || { echo "$out"; fail "$name: exit status $status, wanted $want"; }
  grep -qF -- "$text" <<<"$out" || { echo "$out"; fail "$name: the output lacks '$text'"; }
  [ "$(grep -c '^pitlane:' <<<"$out")" = 1 ] || { echo "$out"; fail "$name: not one line"; }
done

# The analytics log as a pipe or a device: the run plays its frames and saves.
for kind in pipe device; do
  d="$dir/analytics-$kind"; mkdir -p "$d"
  case $kind in
    pipe) mkfifo "$d/analytics-events.jsonl" "$d/analytics-design.jsonl" ;;
    device) ln -s /dev/zero "$d/analytics-events.jsonl"; ln -s /dev/zero "$d/analytics-design.jsonl" ;;
  esac
  status=0
  out=$(timeout 120 "$game" --headless --frames 400 --fixed-dt 0.02 --data-dir "$d" 2>&1) || status=$?
  [ "$status" = 0 ] || { echo "$out"; fail "analytics $kind: exit status $status"; }
  [ -f "$d/sd.vrox" ] || fail "analytics $kind: no save"
done
echo "special files the game opens: never waited on"
