#!/usr/bin/env bash
# autoplay_repeat.sh PITLANE: the scripted player's run of two races from a new save, twice
# with the same seed and frame time: the same report bytes. Then the balance picture of
# it, and clear errors for reports it cannot draw.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for run in a b; do
  mkdir "$dir/$run"
  "$game" --autoplay --headless --races 2 --fixed-dt 0.0166667 --seed 11 --data-dir "$dir/$run" \
    --report "$dir/$run.json" --no-analytics --log-level warning --frames 100000 || fail "run $run"
done
cmp "$dir/a.json" "$dir/b.json" || fail "two runs with the same seed wrote different reports"
grep -q '"races": 2' "$dir/a.json" || fail "the report does not count two races"

"$game" balance "$dir/a.json" "$dir/b.svg" || fail "balance"
grep -q '<polyline' "$dir/b.svg" || fail "no money curve in the picture"
[ "$(grep -c '<circle' "$dir/b.svg")" -ge 4 ] || fail "not a point per race and panel"

echo '{"races": []}' > "$dir/empty.json"
echo 'not json' > "$dir/bad.json"
echo '{"races": [{"place": 1}]}' > "$dir/short.json"
for f in empty:"holds no races" bad:"not JSON" short:"moneyAfter" none:"cannot read"; do
  name=${f%%:*}; want=${f#*:}
  set +e; out=$("$game" balance "$dir/$name.json" "$dir/x.svg" 2>&1); status=$?; set -e
  [ $status -eq 2 ] || fail "balance $name: exit $status, wanted 2"
  case "$out" in *"$want"*) ;; *) fail "balance $name: '$out' does not say '$want'" ;; esac
done
echo ok
