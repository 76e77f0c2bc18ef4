#!/bin/sh
# Installs what is missing, builds, and runs every test: the desktop files'
# validators, the unit and command-line tests, then the fuzzers for a
# bounded time.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
# The desktop entry and the software centre's description, checked as
# distributions check them.
desktop-file-validate "$root/packaging/com.tallowin.Menuloom.desktop"
appstreamcli validate --no-net "$root/packaging/com.tallowin.Menuloom.metainfo.xml"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
"$root/tools/fuzz.sh"
