#!/usr/bin/env bash
# Soak of the engine protocol front end: vgachess-uci plays itself, and Debian's Stockfish at
# its lowest strength when installed, through the shared match runner, at a short time control
# with the opening book on (OwnBook is on by default). Not part of CI: it needs node, npm and,
# for the second match, the stockfish package.
#
#   tools/soak/soak.sh [games] [tc] [work folder]
#   e.g. tools/soak/soak.sh 200 2000+20 /tmp/vgachess-soak
#
# Both matches run at once, SOAK_CONCURRENCY games each (default 3; only the side to move
# searches, so at most twice that many engines are busy). At the end it prints, per match,
# W/D/L, how the games ended, the faults and the time taken, and exits with 1 when any game
# had a fault: an illegal move, a crash, an engine that hung (no answer within its clock, or
# no readyok) or a time loss, or vgachess-uci took longer than its clock for a move (the
# runner forgives that up to its margin, SOAK_TIME_MARGIN ms, default 50; many GUIs do not),
# complained about a position or move the runner sent, or wrote to stderr, or the book was
# never used, or a match did not finish within SOAK_TIMEOUT seconds.
# Everything stays in the work folder: the runner (copied from the shared folder, with its
# npm dependency) and, per run (run-<stamp>/), the engine binary under test (a copy, so a
# rebuild does not change it) and each match's output, PGN and full engine log.
#
# Environment: VGACHESS_UCI (engine, default build/vgachess-uci), STOCKFISH (default
# /usr/games/stockfish; set it empty to skip that match), SOAK_CONCURRENCY, SOAK_TIMEOUT,
# SOAK_MAX_MOVES (the runner's move cap, default 200), SOAK_TIME_MARGIN, VGACHESS_SHARED (the
# shared folder).
set -euo pipefail
# The whole script is one block, read before it runs: an edit during a long soak cannot
# change what the running one does.
{
games=${1:-200}
tc=${2:-2000+20}
work=${3:-/tmp/vgachess-soak}
repo=$(cd "$(dirname "$0")/../.." && pwd)
engine=${VGACHESS_UCI:-$repo/build/vgachess-uci}
stockfish=${STOCKFISH-/usr/games/stockfish}
concurrency=${SOAK_CONCURRENCY:-3}
max_moves=${SOAK_MAX_MOVES:-200}
time_margin=${SOAK_TIME_MARGIN:-50}

if [[ ! $tc =~ ^([0-9]+)(\+([0-9]+))?$ ]]; then
  echo "soak: tc must be BASE_MS+INC_MS, e.g. 2000+20; got $tc" >&2
  exit 2
fi
base_ms=${BASH_REMATCH[1]}
inc_ms=${BASH_REMATCH[3]:-0}
# A match in which every game runs to the move cap on full clocks, twice over, plus start-up.
longest_game_s=$(((2 * base_ms + 2 * max_moves * inc_ms) / 1000 + 5))
timeout_s=${SOAK_TIMEOUT:-$((2 * longest_game_s * ((games + concurrency - 1) / concurrency) + 120))}

. "$repo/tools/match/prepare_runner.sh"
prepare_runner "$work" "$repo"
run="$work/run-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$run"
cp "$engine" "$run/vgachess-uci"

# The lowest strength Stockfish offers, one runner option a line: UCI_Elo at its minimum,
# else Skill Level 0.
stockfish_options() {
  local elo_min
  elo_min=$(printf 'uci\nquit\n' | "$stockfish" | sed -n 's/^option name UCI_Elo type spin .* min \([0-9]*\) .*/\1/p')
  if [ -n "$elo_min" ]; then
    printf '%s\n' UCI_LimitStrength=true "UCI_Elo=$elo_min"
  else
    echo "Skill Level=0"
  fi
}

# play_match NAME ENGINE2 NAME2 [runner options...]: output in $run/NAME.{out,pgn,log,rc,seconds}
play_match() {
  local name=$1 engine2=$2 name2=$3 start rc=0
  shift 3
  start=$(date +%s)
  timeout "$timeout_s" node "$work/tools/match.mjs" \
    --engine1 "$run/vgachess-uci" --name1 vgachess \
    --engine2 "$engine2" --name2 "$name2" "$@" \
    --games "$games" --tc "$tc" --max-moves "$max_moves" --time-margin "$time_margin" --concurrency "$concurrency" \
    --event "soak $name" --pgn "$run/$name.pgn" --log "$run/$name.log" \
    >"$run/$name.out" 2>&1 || rc=$?
  echo "$rc" >"$run/$name.rc"
  echo $(($(date +%s) - start)) >"$run/$name.seconds"
}

matches=(selfplay)
play_match selfplay "$run/vgachess-uci" vgachess-2 &
if [ -n "$stockfish" ] && [ -x "$stockfish" ]; then
  sf_args=()
  while IFS= read -r option; do sf_args+=(--opt2 "$option"); done < <(stockfish_options)
  echo "soak: stockfish at its lowest strength: ${sf_args[*]}"
  matches+=(stockfish)
  play_match stockfish "$stockfish" "SF-lowest" "${sf_args[@]}" &
else
  echo "soak: no stockfish at '${stockfish}'; self-play only"
fi
echo "soak: ${#matches[@]} match(es) of $games games at $tc, $concurrency at a time each, in $run"
wait

# One engine's lines in the log are tagged e1.wN (engine1, vgachess) or e2.wN (engine2).
# count PATTERN FILE: matching lines, 0 when none
count() { grep -c -E -- "$1" "$2" || true; }

# clock_use LOG TAGS: for the engines whose log tags match TAGS, the lowest own clock any
# search started with, then one line per search that took longer than that clock (which
# the runner forgives up to its margin, a GUI without one does not).
clock_use() {
  awk -v tags="^($2)\\.w[0-9]+$" '
    $2 !~ tags { next }
    $3 == "<" && $4 == "position" { moves = 0; for (i = 5; i <= NF; i++) if ($i == "moves") moves = NF - i; white[$2] = moves % 2 == 0 }
    $3 == "<" && $4 == "go" && $5 == "wtime" { own[$2] = white[$2] ? $6 : $8; since[$2] = $1; if (lowest == "" || own[$2] < lowest) lowest = own[$2] }
    $3 == ">" && $4 == "bestmove" && ($2 in since) {
      ms = int(($1 - since[$2]) * 1000 + 0.5)
      if (ms > own[$2]) over[++n] = sprintf("%s at %.3f s: took %d ms with %d ms on its clock", $2, since[$2], ms, own[$2])
      delete since[$2]
    }
    END { print (lowest == "" ? "none" : lowest); for (i = 1; i <= n; i++) print over[i] }' "$1"
}

faulty=0
for name in "${matches[@]}"; do
  out="$run/$name.out" log="$run/$name.log"
  rc=$(cat "$run/$name.rc")
  seconds=$(cat "$run/$name.seconds")
  vgachess_tags='e1'
  [ "$name" = selfplay ] && vgachess_tags='e[12]'
  echo
  echo "== $name: $(grep -m1 '^match:' "$out" || echo 'no start line')"
  grep -E '^[^ ]+ vs [^ ]+: W ' "$out" || echo "no result line"
  printf 'time: %dm%02ds' $((seconds / 60)) $((seconds % 60))
  printf ', games played: %s' "$(count '^game [0-9]+:' "$out")"
  printf ', book moves played: %s\n' "$(count " ($vgachess_tags)\\.w[0-9]+ > info string book move " "$log")"
  echo "endings:"
  sed -n 's/^game [0-9]*: .*  \(1-0\|0-1\|1\/2-1\/2\)  (\(.*\); [0-9]* plies)$/\2/p' "$out" |
    sed 's/^\(White\|Black\) //' | sort | uniq -c | sort -rn | awk '{ n = $1; $1 = ""; printf "  %5d%s\n", n, $0 }'
  problems=()
  [ "$rc" = 0 ] || problems+=("the runner ended with exit code $rc$([ "$rc" = 124 ] && echo " (no end within $timeout_s s: a hang)")")
  while IFS= read -r line; do problems+=("${line#* }"); done < <(grep -E '^[0-9.]+ FAULT: ' "$log" || true)
  while IFS= read -r line; do problems+=("protocol complaint: ${line#* }"); done < <(
    grep -E " ($vgachess_tags)\\.w[0-9]+ > info string " "$log" | grep -v ' > info string book move ' || true)
  while IFS= read -r line; do problems+=("engine stderr: ${line#* }"); done < <(grep -E " ($vgachess_tags)\\.w[0-9]+ stderr: " "$log" || true)
  [ "$(count ' > info string book move ' "$log")" -gt 0 ] || problems+=("no book move was played: is OwnBook on?")
  mapfile -t clock < <(clock_use "$log" "$vgachess_tags")
  echo "lowest clock vgachess-uci was asked to move with: ${clock[0]} ms"
  if [ ${#clock[@]} -gt 1 ]; then
    problems+=("$((${#clock[@]} - 1)) move(s) took longer than vgachess-uci's clock (lost on time without the runner's margin); the first:")
    for line in "${clock[@]:1:5}"; do problems+=("  $line"); done
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "faults: none"
  else
    faulty=1
    kinds=0  # indented entries detail the one before them
    for line in "${problems[@]}"; do [[ $line == "  "* ]] || kinds=$((kinds + 1)); done
    echo "faults: $kinds"
    printf '  %s\n' "${problems[@]}"
  fi
  echo "files: $out, $run/$name.pgn, $log"
done
echo
if [ "$faulty" = 0 ]; then echo "soak: no faults"; else echo "soak: FAULTS (see above)"; fi
exit "$faulty"
}
