#!/usr/bin/env bash
# vgachess-uci analysing in a real chess GUI: XBoard, through the PolyGlot adapter, in its
# Analysis mode on one position, in a private virtual X display, with screenshots:
#   tools/gui/analysis.sh [FEN] [lines] [seconds] [work folder]
#   (default: Kiwipete, 3 lines (MultiPV), 20 seconds, /tmp/vgachess-analysis)
# Needs Debian's xboard, polyglot, xvfb, xdotool and imagemagick:
#   apt-get install xboard polyglot xvfb xdotool imagemagick
# Leaves in the work folder: engine.log (PolyGlot's log: every line between XBoard,
# PolyGlot and vgachess-uci), xboard.debug (XBoard's own log) and screen-N.png (the
# screen N seconds into the analysis: 2, 5 and the last). Prints the info lines with a
# score that the engine sent, with the time since the analysis began. In the GUI, a right
# click on "best" in the engine output's header excludes the best move (PolyGlot sends
# searchmoves), one on "more" or "fewer" changes MultiPV.
set -euo pipefail
cd "$(dirname "$0")/../.."

FEN=${1:-r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1}
LINES=${2:-3}
SECONDS_=${3:-20}
WORK=${4:-/tmp/vgachess-analysis}
ENGINE=$(pwd)/build/vgachess-uci

for tool in xboard polyglot Xvfb xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/games/$tool" ] || {
    echo "missing: $tool (apt-get install xboard polyglot xvfb xdotool imagemagick)" >&2
    exit 2
  }
done
[ -x "$ENGINE" ] || {
  echo "missing: $ENGINE (build it first)" >&2
  exit 2
}
export PATH="$PATH:/usr/games"

mkdir -p "$WORK"
rm -f "$WORK"/engine.log "$WORK"/xboard.debug "$WORK"/screen-*.png
echo "$FEN" >"$WORK/position.fen"
cat >"$WORK/vgachess.ini" <<EOF
[PolyGlot]
EngineName = vgachess
EngineDir = $WORK
EngineCommand = $ENGINE
Log = true
LogFile = $WORK/engine.log
Book = false
[Engine]
OwnBook = false
MultiPV = $LINES
EOF

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 >"$WORK/xvfb.log" 2>&1 &
XVFB=$!
XBOARD=
trap 'kill $XBOARD $XVFB 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY

xboard -fcp "polyglot $WORK/vgachess.ini" -fd "$WORK" -lpf "$WORK/position.fen" -mode Analysis \
  -showThinking true -debug -nameOfDebugFile "$WORK/xboard.debug" -popupExitMessage false \
  -saveSettingsOnExit false -settingsFile /dev/null >"$WORK/xboard.out" 2>&1 &
XBOARD=$!
# Without a window manager the engine output lies over the board: it goes to the right.
sleep 1
for window in $(xdotool search --name '^Engine output$' 2>/dev/null); do
  xdotool windowmove "$window" 440 0 windowsize "$window" 820 400 || true
done
last=1
for at in 2 5 "$SECONDS_"; do
  sleep $((at - last))
  last=$at
  import -window root "$WORK/screen-$at.png" || true
done
kill $XBOARD 2>/dev/null || true
wait $XBOARD 2>/dev/null || true

# PolyGlot stamps each line with the seconds since it started.
start=$(grep -m1 'Adapter->Engine: go' "$WORK/engine.log" | awk '{print $1}')
grep 'Engine->Adapter: info .*score' "$WORK/engine.log" |
  awk -v start="$start" '{ t = $1 - start; $1 = ""; sub(/^ *Engine->Adapter: /, ""); printf "%6.2f s  %s\n", t, $0 }'
