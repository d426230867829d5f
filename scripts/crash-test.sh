#!/usr/bin/env bash
# The long crash test: kill -9 during saves, at the renames of every saved file and at random moments,
# KILLS times (default 1000), then checks every next start. CI runs a short round of the same test.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset ci --target tests_services
VEXMOOR_CRASH_KILLS="${1:-1000}" ./build/tests_services --gtest_filter='SaveCrash.*' | grep -v '^\[info\]'
