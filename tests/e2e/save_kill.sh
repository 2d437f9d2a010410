#!/usr/bin/env bash
# save_kill.sh PITLANE [TIMES]: kills the program with SIGKILL while it writes a save,
# TIMES times, at random moments and at the moment the new bytes start to land; the file must then hold the old record or the new one,
# whole, every time, and the next start clears what the kill left behind.
set -euo pipefail
game=$1; times=${2:-36}
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
save="$dir/sd.vrox"
# A temporary file of the save's is there (each write has a name of its own).
temp_left() { compgen -G "$save.tmp-*" >/dev/null; }
money() { "$game" save show "$save" | sed -n 's/.*"MoneyCount":\([0-9-]*\).*/\1/p'; }

"$game" save write "$save" '{"MoneyCount": 0}' || fail "first write"
# How long one write takes, start to end, in microseconds: kills land anywhere within.
start=$(date +%s%N); "$game" save write "$save" '{"MoneyCount": 0}'; end=$(date +%s%N)
span=$(( (end - start) / 1000 + 1 ))

old=0; killed=0; finished=0; midway=0
for i in $(seq 1 "$times"); do
  new=$i
  "$game" save write "$save" "{\"MoneyCount\": $new}" >/dev/null 2>&1 &
  pid=$!
  if (( i % 2 )); then
    # Any moment of the run, start-up included.
    delay=$(( (RANDOM * 32768 + RANDOM) % span ))
    sleep "$(awk -v us="$delay" 'BEGIN { printf "%.6f", us / 1000000 }')"
  else
    # The moment the new bytes start to land, between the temporary file and the rename.
    until temp_left || ! kill -0 $pid 2>/dev/null; do :; done
  fi
  if kill -KILL $pid 2>/dev/null; then killed=$((killed + 1)); fi
  wait $pid 2>/dev/null || true
  temp_left && midway=$((midway + 1))
  now=$(money) || fail "kill $i: the save does not decode"
  [ "$now" = "$old" ] || [ "$now" = "$new" ] || fail "kill $i: MoneyCount $now, wanted $old or $new"
  [ "$now" = "$new" ] && finished=$((finished + 1))
  old=$now
done
# A start of the game clears a temporary file left between write and rename.
"$game" --headless --frames 2 --fixed-dt 0.02 --data-dir "$dir" >/dev/null 2>&1 || fail "game run"
! temp_left || fail "a stale temporary file is left after a start"
[ "$(money)" = "$old" ] || fail "the game changed the saved money"
echo "save kills: $times runs, $killed killed, $midway left a temporary file," \
  "$finished wrote the new record; always whole"
