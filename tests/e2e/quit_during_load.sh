#!/usr/bin/env bash
# quit_during_load.sh PITLANE CONTENT: a race track with 200,000 extra objects takes a while
# to load; SIGTERM in the middle gives the load up and quits as any quit does: status 0 and
# the save written, not the end forced by the grace period (status 143).
set -euo pipefail
game=$1; content=$2
dir=$(mktemp -d); trap 'kill -KILL $pid 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
pid=
cp -r "$content" "$dir/content"
python3 - "$dir/content/scenes/track-coast.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
scene["objects"] += [{"name": f"Extra{i}", "position": [i % 500, 0, i // 500]} for i in range(200000)]
json.dump(scene, open(path, "w"))
PY
mkdir "$dir/data" "$dir/timing"
# How long the load takes in this build (a Release build loads it in about a second, the
# sanitizer build in ten): the signal comes a third of the way in.
started=$(date +%s.%N)
"$game" --headless --scene 2 --frames 1 --fixed-dt 0.02 --data-dir "$dir/timing" \
  --content "$dir/content" --log-level error >/dev/null 2>&1 || fail "the big track does not load"
wait_s=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", (b - a) / 3 }')
"$game" save write "$dir/data/sd.vrox" '{"IsFirstPlaySession": false, "MoneyCount": 321}'
"$game" --headless --scene 2 --frames 120 --fixed-dt 0.02 --data-dir "$dir/data" \
  --content "$dir/content" --log-level error >"$dir/log" 2>&1 &
pid=$!
sleep "$wait_s"
kill -0 $pid 2>/dev/null || { cat "$dir/log"; fail "the load ended before the signal"; }
kill -TERM $pid
status=0; wait $pid || status=$?; pid=
[ "$status" = 0 ] || { cat "$dir/log"; fail "exit status $status, wanted 0 (a quit)"; }
"$game" save show "$dir/data/sd.vrox" | grep -qF '"MoneyCount":321' || fail "the save"
echo "a quit signal during a big load: quits at once"
