#!/usr/bin/env bash
# A run played in a real window with real X input (keys to walk, the mouse
# to look, clicks on the screen), then played again headless from its
# recording: the two end in the same state, compared as dumps at the same
# frame, never by time.
#   replay: 60 s of game time recorded with --record and dumped at its end;
#           --replay of the recording dumps the same.
#   kill:   the same kind of run, keeping its run recording in the data
#           folder, killed with SIGKILL at a moment drawn from a seed
#           (NOCTA_KILL_SEED, default 7); --continue taken up headless and
#           dumped at once equals --replay of the killed file cut at its
#           last whole frame, and so does --continue in a window.
# Usage: window_replay_test.sh NOCTA_BINARY replay|kill
set -euo pipefail
nocta=$1
mode=$2
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIP: $tool is missing (scripts/setup.sh installs it)"
    exit 77
  fi
done
dir=$(mktemp -d)
# NOCTA_KEEP=DIR keeps the run's files (recordings, dumps, logs) there.
trap '[ -n "${NOCTA_KEEP:-}" ] && cp -r "$dir/." "$NOCTA_KEEP"; rm -rf "$dir"' EXIT
export XDG_DATA_HOME=$dir/data
# Sanitizer builds: the display and GL libraries keep memory past exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# The window run, driven by xdotool on the virtual display. Waits between
# inputs are wall time: what the game saw is in its recording either way.
cat > "$dir/play.sh" <<'PLAY'
set -u
"$@" > "$OUT/window.log" 2>&1 &
game=$!
echo $game > "$OUT/game.pid"
win=""
for _ in $(seq 100); do
  win=$(xdotool search --pid "$game" 2> /dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
# The input starts once the stage has loaded (its light bake is logged),
# however long a slow build or a loaded machine takes to get there.
for _ in $(seq 600); do
  grep -q "^Light bake" "$OUT/window.log" 2> /dev/null && break
  sleep 0.1
done
if [ -n "$win" ] && [ -z "${NO_INPUT:-}" ]; then
  xdotool windowfocus "$win" 2> /dev/null || true
  act() { sleep "$1"; shift; xdotool "$@" 2> /dev/null || true; }
  # The intro's message window: clicks move it on.
  act 2 mousemove --window "$win" 640 600 click 1
  act 0.5 click 1
  act 0.5 click 1
  act 0.5 click 1
  act 0.3 keydown w
  act 1.5 mousemove_relative -- 120 0
  act 0.5 mousemove_relative -- -40 30
  act 1 keyup w
  act 0.2 keydown d
  act 0.8 keyup d
  # The pause menu, a click on its invert-look button, and back.
  act 0.5 key Escape
  act 0.8 mousemove --window "$win" 460 540 click 1
  act 0.8 mousemove --window "$win" 820 540 click 1
  act 0.5 keydown s
  act 1 mousemove_relative -- -150 0
  act 1 keyup s
  act 0.5 keydown w
  act 2 keyup w
fi
if [ -n "${KILL_AT:-}" ]; then
  sleep "$KILL_AT"
  kill -KILL "$game"
fi
wait "$game"
PLAY

window() {
  OUT=$dir KILL_AT=${KILL_AT:-} NO_INPUT=${NO_INPUT:-} xvfb-run -a -s '-screen 0 1280x720x24' \
    bash "$dir/play.sh" "$nocta" --no-vsync --render-scale 1 --log "$@" || true
}
same() {
  if ! cmp -s "$1" "$2"; then
    echo "FAIL: $3: $1 and $2 differ ($(cmp "$1" "$2" | sed 's/.*differ: //'))"
    exit 1
  fi
}

case "$mode" in
  replay)
    window --scene Stage1 --seconds 60 --record "$dir/run.rec" --dump "$dir/live.json"
    [ -s "$dir/live.json" ] || { echo "FAIL: the window run left no dump"; cat "$dir/window.log"; exit 1; }
    "$nocta" --headless --replay "$dir/run.rec" --dump "$dir/replay.json" 2> "$dir/replay.log" ||
      { cat "$dir/replay.log"; exit 1; }
    same "$dir/live.json" "$dir/replay.json" "the replay of a window run"
    # The input did reach the game: the click on the pause menu turned
    # invert-look on.
    grep -q '"上下反転: オン"' "$dir/live.json" || { echo "FAIL: the clicks did not reach the game"; exit 1; }
    ;;
  kill)
    RANDOM=${NOCTA_KILL_SEED:-7}
    KILL_AT=$(printf '%d.%d' $((RANDOM % 6)) $((RANDOM % 10)))
    echo "killed ${KILL_AT}s after the input ends (seed ${NOCTA_KILL_SEED:-7})"
    window --scene Stage1 --seconds 600
    rec=$XDG_DATA_HOME/nocta/nocta/run.noctarec
    [ -s "$rec" ] || { echo "FAIL: no run recording left in the data folder"; cat "$dir/window.log"; exit 1; }
    cp "$rec" "$dir/killed.rec"
    # Taken up in a window (simulated in slices behind the curtain), then
    # headless (all at once): the same state either way.
    KILL_AT="" NO_INPUT=1 window --continue --frames 0 --dump "$dir/continued-window.json"
    cp "$dir/killed.rec" "$rec"
    "$nocta" --headless --continue --frames 0 --dump "$dir/continued.json" 2> "$dir/continue.log" ||
      { cat "$dir/continue.log"; exit 1; }
    frames=$(sed -n 's/^continued: \([0-9]*\) frames.*/\1/p' "$dir/continue.log")
    [ "${frames:-0}" -gt 0 ] || { echo "FAIL: nothing taken up"; cat "$dir/continue.log"; exit 1; }
    echo "taken up at frame $frames"
    "$nocta" --headless --replay "$dir/killed.rec" --frames "$frames" --dump "$dir/cut.json" \
      2> "$dir/replay.log" || { cat "$dir/replay.log"; exit 1; }
    same "$dir/continued.json" "$dir/cut.json" "the killed run taken up"
    same "$dir/continued-window.json" "$dir/cut.json" "the killed run taken up in a window"
    ;;
  *)
    echo "usage: $0 NOCTA_BINARY replay|kill"
    exit 2
    ;;
esac
echo "ok"
