#!/bin/sh
# Installs the Debian 12 packages Menuloom needs to build, run and test.
# Idempotent: only what is missing is installed. libelf-dev is there for
# simavr's pkg-config file, which names it.
set -eu

PACKAGES="
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev fonts-dejavu-core libqscintilla2-qt6-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    arduino-core-avr arduino-builder gcc-avr avr-libc simavr libsimavr-dev libelf-dev
    xvfb xauth
"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "install-deps: missing packages:$missing; run as root or install sudo" >&2
    exit 1
fi

echo "install-deps: installing$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
