#!/usr/bin/env bash
# Builds the browser page and the protocol front end for node with emscripten:
#   tools/web/build.sh [build folder]      (default: build-web)
# leaves index.html with the program's two builds, vgachess-jspi.js/.wasm and
# vgachess.js/.wasm (the static site), and vgachess-uci.js
# at the top of the folder. Debian's emscripten finds its JavaScript parser (node-acorn)
# through NODE_PATH when the machine's node is not Debian's own.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/lib.sh

BUILD_DIR=${1:-build-web}
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

emcmake cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j "$(build_jobs)"
