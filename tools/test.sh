#!/bin/sh
# Installs what is missing, builds, and runs every test: the unit and
# command-line tests, then the fuzzers for a bounded time.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
"$root/tools/fuzz.sh"
