#!/usr/bin/env bash
# Installs what the tests need beyond the build itself:
#   tools/install_test_deps.sh [build folder]      (default: build)
# - Xvfb, xdotool and ImageMagick from Debian's packages when missing, for the tests that
#   play the game in a virtual X display and look at its window;
# - clang-format from Debian's packages when missing, for the check of the sources' layout;
# - dpkg-dev, lintian, desktop-file-utils and man-db when missing, for the test that builds
#   the Debian package with cpack, checks it and plays the game extracted from it;
# - node and npm from Debian's packages when missing (through sudo when not root);
# - pgn-extract from Debian's packages when missing, which reads the annotated PGN back;
# - chess.js, at the version pinned in tools/differential/package-lock.json, into
#   <build folder>/node/node_modules (never into the source tree);
# - emscripten, node-acorn, chromium and firefox-esr from Debian's packages when missing,
#   and puppeteer-core (pinned in tools/web/package-lock.json) into <build folder>/web-node,
#   for the browser page's tests;
# - the reference positions, <build folder>/node/positions.txt, from a fixed seed, so a
#   difference can always be replayed with the same command.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib.sh
. tools/lib.sh

BUILD_DIR=${1:-build}
NODE_DIR="$BUILD_DIR/node"
SEED=20261224

install_node() {
  if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then return 0; fi
  apt_install nodejs npm
}

install_x_tools() {
  if command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && command -v import >/dev/null 2>&1; then
    return 0
  fi
  apt_install xvfb xdotool imagemagick
}

install_formatter() {
  command -v clang-format >/dev/null 2>&1 && return 0
  apt_install clang-format
}

install_packaging_tools() {
  local missing=()
  command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
  command -v lintian >/dev/null 2>&1 || missing+=(lintian)
  command -v desktop-file-validate >/dev/null 2>&1 || missing+=(desktop-file-utils)
  command -v man >/dev/null 2>&1 || missing+=(man-db)
  [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
}

# Debian installs it in /usr/games, which a user's PATH may lack.
install_pgn_extract() {
  command -v pgn-extract >/dev/null 2>&1 || [ -x /usr/games/pgn-extract ] || apt_install pgn-extract
}

install_chess_js() {
  mkdir -p "$NODE_DIR"
  cp tools/differential/package.json tools/differential/package-lock.json "$NODE_DIR/"
  (cd "$NODE_DIR" && npm ci --no-audit --no-fund --loglevel=error </dev/null)
}

write_positions() {
  node tools/differential/positions.cjs "$NODE_DIR" "$SEED" >"$NODE_DIR/positions.txt.new"
  mv "$NODE_DIR/positions.txt.new" "$NODE_DIR/positions.txt"
  echo "Reference positions: $(grep -vc '^#' "$NODE_DIR/positions.txt") in $NODE_DIR/positions.txt (seed $SEED)"
}

# The browser page's tests: emscripten with the JavaScript parser it runs on (Debian's
# node-acorn), Chromium and Firefox ESR, and puppeteer-core (pinned in tools/web/) in
# <build folder>/web-node.
install_web_tools() { apt_install_missing emscripten node-acorn chromium firefox-esr; }

install_puppeteer() {
  mkdir -p "$BUILD_DIR/web-node"
  cp tools/web/package.json tools/web/package-lock.json "$BUILD_DIR/web-node/"
  (cd "$BUILD_DIR/web-node" && npm ci --no-audit --no-fund --loglevel=error </dev/null)
}

install_x_tools
install_formatter
install_packaging_tools
install_node
install_pgn_extract
install_web_tools
install_chess_js
install_puppeteer
write_positions
