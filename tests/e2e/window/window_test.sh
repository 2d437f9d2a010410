# Sourced by the window tests: `window_test NAME WORKDIR [SCREEN]` skips (and passes) unless
# PITLANE_WINDOW_TESTS is set, empties WORKDIR and starts a private X display of SCREEN
# pixels (1280x1024 unless given) for the game, so tests running side by side never share
# a pointer. The test sets `game_pid` to the game it starts: the game and the display are
# ended when the test exits. Also `fail MESSAGE` (with the end of the game's output) and
# `wait_for WHAT CONDITION`.
game_pid=""
xvfb_pid=""

window_test() {
  local name=$1 screen=${3:-1280x1024}
  work=$2
  if [ -z "${PITLANE_WINDOW_TESTS:-}" ] || [ "${PITLANE_WINDOW_TESTS}" = "0" ]; then
    echo "SKIP: $name (set PITLANE_WINDOW_TESTS=1 to run it)"
    exit 0
  fi
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
  rm -rf "$work"
  mkdir -p "$work"
  trap window_test_cleanup EXIT
  # The server picks a free display number itself and writes it to fd 3.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "the X server" '[ -s "$work/display" ]'
  export DISPLAY=":$(head -1 "$work/display")"
  unset SDL_VIDEODRIVER
}

window_test_cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}

fail() {
  echo "FAIL: $*"
  for f in "$work"/game.out "$work"/game.err; do
    [ -s "$f" ] && { echo "--- $(basename "$f")"; tail -40 "$f"; }
  done
  exit 1
}

# Polls `condition` (a shell command) ten times a second; gives up after three minutes
# only so that a broken run cannot hang the suite.
wait_for() {
  local what=$1 condition=$2
  for _ in $(seq 1 1800); do
    if eval "$condition"; then return 0; fi
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
      fail "the game exited while waiting for $what"
    fi
    sleep 0.1
  done
  fail "gave up waiting for $what"
}
