#!/usr/bin/env bash
# Configures and builds the programs with the tests switched off, as someone who only
# plays would: GoogleTest, X11 and libpng are hidden from CMake, and the game,
# vgachess-uci and vgachess-pgn must still configure, build and start. The build goes
# into a temporary folder, removed at the end.
#   tools/build_without_tests.sh [folder for the temporary build]      (default: $TMPDIR or /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib.sh
. tools/lib.sh

PARENT=${1:-${TMPDIR:-/tmp}}
mkdir -p "$PARENT"
WORK=$(mktemp -d "$PARENT/vgachess-notests.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "build without the tests: $*" >&2
  exit 1
}

cmake -S . -B "$WORK/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
  >"$WORK/configure.log" 2>&1 || { cat "$WORK/configure.log" >&2; fail "the configuration failed"; }
cmake --build "$WORK/build" -j "$(build_jobs)" >"$WORK/build.log" 2>&1 || { tail -30 "$WORK/build.log" >&2; fail "the build failed"; }

for program in vgachess vgachess-uci vgachess-pgn; do
  [ -x "$WORK/build/$program" ] || fail "$program was not built"
  "$WORK/build/$program" --version >/dev/null || fail "$program --version failed"
done
grep -q "No libpng" "$WORK/configure.log" || fail "libpng was not left out"
extra=$(cmake --build "$WORK/build" --target help | grep -E '_test$|keyscreen|vgachess-shot|vgachess-icon' || true)
[ -z "$extra" ] || fail "targets that need the test tools were configured: $extra"
"$WORK/build/vgachess-uci" bench 2 | grep -q '^Nodes searched: ' || fail "vgachess-uci bench did not run"
echo "The game, vgachess-uci and vgachess-pgn build and start without GoogleTest, X11 and libpng"
