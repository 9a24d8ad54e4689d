#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in a
# second build folder and runs it there; any report ends the test that caused it.
#   tools/sanitize.sh [build folder]      (default: build-sanitize)
# The differential test's reference data is installed into that folder as well.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib.sh
. tools/lib.sh

BUILD_DIR=${1:-build-sanitize}

# Debug information for the reports, optimisation so the searches stay quick.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVGACHESS_SANITIZE=ON -DBUILD_TESTING=ON
cmake --build "$BUILD_DIR" -j "$(build_jobs)"
tools/install_test_deps.sh "$BUILD_DIR"

# halt_on_error and abort_on_error make every finding fail its test; the programs that
# tests start (vgachess, vgachess-uci) inherit these settings.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(build_jobs)")
