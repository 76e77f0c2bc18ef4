#!/bin/sh
# A long sweep of random designs: each must either be refused by
# `mlgen check` with a message that names a block, or compile for the Uno.
# CI runs a short sweep with every test run; this one runs as long as you
# like. Usage: tools/sweep.sh [DESIGNS [SEED]]
#   DESIGNS  how many designs (default 1000)
#   SEED     replay a sweep (default: a new random seed, printed first)
# The sweep's project files and sketches stay in build/sweep; a design
# that breaks the rule is named by its project file there.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
designs=${1:-1000}
"$root/tools/build.sh"
cmake --build "$root/build" --target designsweep
keep="$root/build/sweep"
rm -rf "$keep"
if [ $# -ge 2 ]; then
    exec "$root/build/bin/designsweep" --seed "$2" --designs "$designs" --keep "$keep"
fi
exec "$root/build/bin/designsweep" --random-seed --designs "$designs" --keep "$keep"
