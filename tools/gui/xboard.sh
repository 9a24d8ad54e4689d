#!/usr/bin/env bash
# vgachess-uci in a real chess GUI: XBoard, through the PolyGlot adapter, plays a short
# match against Fairy-Max (or Stockfish) in a private virtual X display, and keeps what
# passed between them:
#   tools/gui/xboard.sh [games] [minutes] [increment] [opponent] [work folder]
#   (default: 2 1 1 fairymax /tmp/vgachess-xboard; opponent fairymax or stockfish)
# Needs Debian's xboard, polyglot, xvfb, imagemagick and the opponent:
#   apt-get install xboard polyglot xvfb imagemagick fairymax stockfish
# Leaves in the work folder: games.pgn, engine.log (PolyGlot's log: every line between
# XBoard, PolyGlot and vgachess-uci), xboard.debug (XBoard's own log) and screen.png (the
# screen 45 seconds into the match, with the engines' output windows). Prints the
# results and the engine's complaints.
set -euo pipefail
cd "$(dirname "$0")/../.."

GAMES=${1:-2}
MINUTES=${2:-1}
INCREMENT=${3:-1}
OPPONENT=${4:-fairymax}
WORK=${5:-/tmp/vgachess-xboard}
ENGINE=$(pwd)/build/vgachess-uci

for tool in xboard polyglot Xvfb import "$OPPONENT"; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/games/$tool" ] || {
    echo "missing: $tool (apt-get install xboard polyglot xvfb imagemagick $OPPONENT)" >&2
    exit 2
  }
done
[ -x "$ENGINE" ] || {
  echo "missing: $ENGINE (build it first)" >&2
  exit 2
}
export PATH="$PATH:/usr/games"

mkdir -p "$WORK"
rm -f "$WORK/games.pgn" "$WORK/engine.log" "$WORK/xboard.debug" "$WORK/screen.png"
cat >"$WORK/vgachess.ini" <<EOF
[PolyGlot]
EngineName = vgachess
EngineDir = $WORK
EngineCommand = $ENGINE
Log = true
LogFile = $WORK/engine.log
Book = false
[Engine]
OwnBook = true
EOF

# A display of its own: Xvfb names a free one.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 >"$WORK/xvfb.log" 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY

if [ "$OPPONENT" = stockfish ]; then
  SECOND=(-scp stockfish -sUCI)
else
  SECOND=(-scp "$OPPONENT")
fi
xboard -fcp "polyglot $WORK/vgachess.ini" -fd "$WORK" "${SECOND[@]}" -sd "$WORK" \
  -tc "$MINUTES" -inc "$INCREMENT" -mg "$GAMES" -sgf "$WORK/games.pgn" -showThinking true \
  -debug -nameOfDebugFile "$WORK/xboard.debug" -popupExitMessage false -autoflag \
  >"$WORK/xboard.out" 2>&1 &
XBOARD=$!
sleep 45
import -window root "$WORK/screen.png" || true
wait $XBOARD || true

echo "results: $(grep -h '^\[Result' "$WORK/games.pgn" | tr -d '[]"' | cut -d' ' -f2 | tr '\n' ' ')"
grep -h '^\[White\|^\[Black\|^\[TimeControl' "$WORK/games.pgn" | sort | uniq -c
echo "engine lines: $(grep -c 'Engine->Adapter: info depth' "$WORK/engine.log") info with a depth," \
  "$(grep -c 'currmove' "$WORK/engine.log") while an iteration ran," \
  "$(grep -c 'Engine->Adapter: bestmove' "$WORK/engine.log") moves"
echo "complaints about vgachess (illegal moves, errors, time losses):"
grep -h -i 'illegal\|error\|loses on time\|forfeit' "$WORK/engine.log" | grep -v 'second' || echo "  none"
grep -h -i 'illegal move\|loses on time\|forfeit' "$WORK/games.pgn" || true
