#!/bin/sh
# Installs what is missing, builds, and starts the designer.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
exec "$root/build/bin/menuloom" "$@"
