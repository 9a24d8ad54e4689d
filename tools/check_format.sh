#!/usr/bin/env bash
# Fails, naming each file and place, when a C++ source is not laid out as clang-format
# lays it out with the repository's .clang-format. The sources are the tracked ones in a
# git checkout, else every .cpp and .h outside the build folders.
#   tools/check_format.sh        (clang-format -i FILE mends a file)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed (tools/install_test_deps.sh installs it)" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
else
  find . -path './build*' -prune -o -path '*/node_modules' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -r clang-format --dry-run -Werror
fi
