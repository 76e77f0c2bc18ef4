#!/bin/sh
# Builds the libFuzzer targets with clang and the address and undefined
# behaviour sanitizers, then runs each from its seed corpus for a bounded
# time. Any crash, leak, hang or sanitizer report fails the run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build="$root/build-fuzz"

"$root/tools/install-deps.sh"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMENULOOM_FUZZ=ON -DMENULOOM_TESTS=OFF -DMENULOOM_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_projectload

mkdir -p "$build/artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The corpus grows in a scratch folder; the committed seeds stay as they are.
cp "$root"/fuzz/corpus/projectload/* "$work/"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/bin/fuzz_projectload" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$work"
