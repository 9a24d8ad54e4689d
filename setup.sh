#!/usr/bin/env bash
# Sets up what vgachess needs, builds it and then plays or tests.
#   ./setup.sh play   install what the game needs, build it alone (Release, build/), start it
#   ./setup.sh test   the same set-up, then the whole test suite, also under the sanitizers
#   ./setup.sh web    install emscripten, build the browser page into build-web/ and serve
#                     it on http://127.0.0.1:8000/
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=tools/lib.sh
. tools/lib.sh

BUILD_DIR=${BUILD_DIR:-build}  # another folder for side-by-side builds
WEB_BUILD_DIR=${WEB_BUILD_DIR:-build-web}
PLAY_PACKAGES=(g++ make cmake pkg-config libsdl2-dev)  # what the game needs to build
TEST_PACKAGES=(libpng-dev googletest libgtest-dev)      # and what its tests need besides

# The game alone: no test, no tool, so none of their packages is needed.
build_game() {
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  cmake --build "$BUILD_DIR" -j "$(build_jobs)" --target vgachess
}

build_release() {
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
  cmake --build "$BUILD_DIR" -j "$(build_jobs)"
}

# What only the tests need (node and chess.js for the differential move generator test,
# Xvfb, xdotool and ImageMagick for the games played in a virtual display), installed by
# its own script.
install_test_dependencies() {
  if [ -f tools/install_test_deps.sh ]; then
    bash tools/install_test_deps.sh "$BUILD_DIR"
  fi
}

run_tests() {
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$(build_jobs)")
}

# The same suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer in a
# second build folder; any finding fails.
run_sanitized_tests() {
  tools/sanitize.sh "${SANITIZE_BUILD_DIR:-build-sanitize}"
}

# The browser page needs emscripten (which brings Debian's node and node-acorn) and the
# build tools, not SDL2 or a native compiler.
install_web_packages() {
  apt_install_missing cmake make emscripten
}

case "${1:-}" in
  play)
    apt_install_missing "${PLAY_PACKAGES[@]}"
    build_game
    exec "$BUILD_DIR/vgachess"
    ;;
  test)
    apt_install_missing "${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    install_test_dependencies  # before the build, whose configuration looks for emscripten
    build_release
    run_tests
    run_sanitized_tests
    ;;
  web)
    install_web_packages
    bash tools/web/build.sh "$WEB_BUILD_DIR"
    exec node tools/web/serve.mjs "$WEB_BUILD_DIR" 8000
    ;;
  *)
    echo "usage: $0 play | test | web" >&2
    exit 2
    ;;
esac
