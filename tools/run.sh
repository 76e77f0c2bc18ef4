#!/bin/sh
# Installs what is missing, builds, and starts the designer.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
# The designer's main window arrives with the application shell; until then
# the command-line companion introduces itself.
exec "$root/build/bin/mlgen" --help
