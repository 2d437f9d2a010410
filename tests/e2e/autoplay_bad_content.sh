#!/usr/bin/env bash
# autoplay_bad_content.sh PITLANE CONTENT: the scripted player plays the first race, then
# the garage's scene file is bad: one clear message, exit status 2, and nothing else
# (no memory error on the way out).
set -euo pipefail
game=$1 content=$2
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$content" "$dir/content"
python3 - "$dir/content/scenes/garage.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
d["objects"][0]["components"].append({"type": "FlyingCar"})
json.dump(d, open(sys.argv[1], "w"))
PY
mkdir "$dir/data"
set +e
"$game" --autoplay --headless --races 1 --fixed-dt 0.0166667 --seed 3 --data-dir "$dir/data" \
  --content "$dir/content" --no-analytics --log-level warning >"$dir/out" 2>"$dir/err"
status=$?
set -e
[ $status -eq 2 ] || { tail -30 "$dir/err"; fail "exit status $status, wanted 2"; }
grep -q "garage.json: object 'SaveData', component 'FlyingCar': unknown component type" "$dir/err" ||
  fail "no message naming the file: $(head -3 "$dir/err")"
grep -q "Sanitizer" "$dir/err" && fail "$(grep -m3 Sanitizer "$dir/err")"
echo ok
