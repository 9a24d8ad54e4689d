#!/bin/sh
# Plays vgachess-uci against Debian's Stockfish at its lowest strength with the shared
# match runner. Not part of CI: it needs node, npm and the stockfish package.
#
#   tools/match/run_match.sh [games] [tc] [work folder]
#   e.g. tools/match/run_match.sh 20 10000+100 /tmp/vgachess-match
#
# The runner is copied to the work folder (outside the repository) and its one npm
# dependency installed there. The engine binary is copied too, so that a rebuild during
# the match does not change the engine under test.
set -eu
games=${1:-20}
tc=${2:-10000+100}
work=${3:-/tmp/vgachess-match}
repo=$(cd "$(dirname "$0")/../.." && pwd)
engine=${VGACHESS_UCI:-$repo/build/vgachess-uci}
stockfish=${STOCKFISH:-/usr/games/stockfish}

. "$repo/tools/match/prepare_runner.sh"
prepare_runner "$work" "$repo"
cp "$engine" "$work/vgachess-uci"
stamp=$(date +%Y%m%d-%H%M%S)
node "$work/tools/match.mjs" \
  --engine1 "$work/vgachess-uci" --name1 vgachess \
  --engine2 "$stockfish" --name2 SF-1350 --opt2 UCI_LimitStrength=true --opt2 UCI_Elo=1350 \
  --games "$games" --tc "$tc" \
  --pgn "$work/match-$tc-$stamp.pgn" --log "$work/match-$tc-$stamp.log"
