#!/usr/bin/env bash
# sound_window.sh PITLANE WORKDIR: a windowed race without a sound device plays on silent
# with one line saying so (none of the audio library's own noise); --mute and headless
# runs open no device and say nothing about sound.
set -euo pipefail
pitlane=$1 work=$2
if [ -z "${PITLANE_WINDOW_TESTS:-}" ] || [ "${PITLANE_WINDOW_TESTS}" = "0" ] || [ -z "${DISPLAY:-}" ]; then
  echo "SKIP: sound window test (set PITLANE_WINDOW_TESTS=1 and run under X)"
  exit 0
fi
fail() { echo "FAIL: $*"; [ -f "$work/out" ] && tail -20 "$work/out"; exit 1; }
rm -rf "$work"; mkdir -p "$work/d"
run() {  # run OUT FLAGS...: 30 frames of the coast track; the run must exit 0
  local out=$1; shift
  "$pitlane" --scene 2 --frames 30 --fixed-dt 0.0166667 --data-dir "$work/d" "$@" > "$out" 2>&1 \
    || fail "exit status $? for $*"
}
SDL_AUDIODRIVER=no-such-driver run "$work/out"
[ "$(grep -c '^\[info\] sound: no audio device' "$work/out")" = 1 ] || fail "no single sound line"
grep -q "ALSA lib" "$work/out" && fail "the audio library's noise reached the output"
# The machine's own default (here usually no card at all): still at most one line.
run "$work/out"
[ "$(grep -c 'sound:\|ALSA lib' "$work/out")" -le 1 ] || fail "more than one sound line"
run "$work/out" --mute
grep -q "sound:" "$work/out" && fail "--mute opened a device"
run "$work/out" --headless
grep -q "sound:" "$work/out" && fail "a headless run opened a device"
echo "sound window: ok"
