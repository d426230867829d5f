#!/usr/bin/env bash
# Sets up, builds everything with warnings as errors, checks the format and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh ci
echo "test: checking the format"
files=$(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'tools/*.h' 'tools/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp')
if [ -n "$files" ]; then
  clang-format --dry-run --Werror $files
fi
cmake --build --preset ci
echo "test: running the tests"
ctest --preset ci
