#!/bin/sh
# Measures the strength levels in Elo with the shared match runner: neighbouring levels
# against each other, the top level against full strength, and the levels against
# Debian's Stockfish at its own UCI_Elo settings where they reach them. Not part of CI:
# it needs node, npm and the stockfish package (it lands in /usr/games).
#
#   tools/levels/calibrate.sh [games] [tc] [work folder] [jobs] [run folder]
#   default: 40 10000+100 /tmp/vgachess-levels 6 WORK/run-<stamp>
#   (games per match against Stockfish or full strength; three times as many between levels)
#
# A run folder given again keeps the matches it has and plays only the missing ones (after a
# change of one level, delete that level's matches from it first).
# Prints each match as it ends, then the table of the levels with their Elo and its 95%
# error (also written to WORK/run-<stamp>/table.md); the table goes into engine/strength.cpp
# and docs/levels.md. LEVELS_ANCHORS (default 1350,1500) are the Stockfish settings used,
# LEVELS_REACH (default 250) how far from its table Elo a level plays them, and
# LEVELS_CHAIN_GAMES (default three times [games]) the games between two levels. The beginner
# levels also play vgachess-sparring's random mover and grabber ([games] each).
set -eu
games=${1:-40}
tc=${2:-10000+100}
work=${3:-/tmp/vgachess-levels}
jobs=${4:-6}
repo=$(cd "$(dirname "$0")/../.." && pwd)
engine=${VGACHESS_UCI:-$repo/build/vgachess-uci}
stockfish=${STOCKFISH:-/usr/games/stockfish}
sparring=${VGACHESS_SPARRING:-$repo/build/vgachess-sparring}

. "$repo/tools/match/prepare_runner.sh"
prepare_runner "$work" "$repo"
run=${5:-$work/run-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$run"
cp "$engine" "$run/vgachess-uci"
cp "$sparring" "$run/vgachess-sparring"
node "$repo/tools/levels/calibrate.mjs" --runner "$work/tools/match.mjs" --engine "$run/vgachess-uci" \
  --stockfish "$stockfish" --sparring "$run/vgachess-sparring" --games "$games" \
  --chain-games "${LEVELS_CHAIN_GAMES:-$((3 * games))}" --tc "$tc" --jobs "$jobs" \
  --anchors "${LEVELS_ANCHORS:-1350,1500}" --reach "${LEVELS_REACH:-250}" --out "$run"
