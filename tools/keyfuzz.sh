#!/usr/bin/env bash
# A longer run of the key-stream fuzz test than the suite's few seconds:
#   tools/keyfuzz.sh [runs] [keys per run] [first seed] [build folder]
# (defaults: 200 runs of 5000 keys from seed 1, in build/). Each run is one seed; a failing
# seed is printed and can be replayed alone with that seed and one run.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${1:-200}
KEYS=${2:-5000}
SEED=${3:-1}
BUILD_DIR=${4:-build}

cmake --build "$BUILD_DIR" --target keyfuzz_test -j 4 >/dev/null
VGACHESS_FUZZ_RUNS=$RUNS VGACHESS_FUZZ_KEYS=$KEYS VGACHESS_FUZZ_SEED=$SEED "$BUILD_DIR/keyfuzz_test"
