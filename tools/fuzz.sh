#!/bin/sh
# Builds the libFuzzer targets with clang and the address and undefined
# behaviour sanitizers, then runs each from its seed corpus for a bounded
# time: FUZZ_SECONDS in all (120 by default), shared between the targets.
# Any crash, leak, hang or sanitizer report fails the run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-120}
build="$root/build-fuzz"
targets="projectload designpaint"

"$root/tools/install-deps.sh"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMENULOOM_FUZZ=ON -DMENULOOM_TESTS=OFF -DMENULOOM_BENCH=OFF >/dev/null
for target in $targets; do
    cmake --build "$build" --target "fuzz_$target"
done

mkdir -p "$build/artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
share=$((seconds / 2))
[ "$share" -gt 0 ] || share=1
for target in $targets; do
    # The corpus grows in a scratch folder; the committed seeds stay as they are.
    mkdir -p "$work/$target"
    cp "$root"/fuzz/corpus/"$target"/* "$work/$target/"
    QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0" \
        "$build/bin/fuzz_$target" -max_total_time="$share" -timeout=30 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$work/$target"
done
