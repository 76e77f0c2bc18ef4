#!/bin/sh
# Prints what every example (examples/*.mlproj) uses of the Uno and the Mega:
# flash and RAM as arduino-builder reports them. The runtime is the one
# beside the mlgen given (default: build/bin/mlgen), so two builds compare
# two versions of it:
#   tools/examplesizes.sh [MLGEN]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
mlgen=${1:-$root/build/bin/mlgen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cache"
printf '%-12s %-5s %7s %5s\n' example board flash ram
for project in "$root"/examples/*.mlproj; do
    name=$(basename "$project" .mlproj)
    "$mlgen" generate "$project" -o "$work/sketches" --name "$name" --no-vs --overwrite >/dev/null
    for board in uno:arduino:avr:uno mega:arduino:avr:mega:cpu=atmega2560; do
        label=${board%%:*}
        fqbn=${board#*:}
        mkdir -p "$work/build-$name-$label"
        # Debian's avr-gcc lacks DECIMAL_DIG in C++11 mode, which the core needs.
        out=$(nice arduino-builder -compile -hardware /usr/share/arduino/hardware \
            -hardware /usr/share/arduino-builder -tools /usr/bin \
            -built-in-libraries /usr/share/arduino/hardware/arduino/avr/libraries \
            -prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=17 -build-cache "$work/cache" \
            -fqbn "$fqbn" -build-path "$work/build-$name-$label" "$work/sketches/$name/$name.ino")
        flash=$(printf '%s\n' "$out" | sed -n 's/^Sketch uses \([0-9]*\) bytes.*/\1/p')
        ram=$(printf '%s\n' "$out" | sed -n 's/^Global variables use \([0-9]*\) bytes.*/\1/p')
        printf '%-12s %-5s %7s %5s\n' "$name" "$label" "$flash" "$ram"
    done
done
