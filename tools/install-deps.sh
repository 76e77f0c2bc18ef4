#!/bin/sh
# Installs the Debian 12 packages Menuloom needs to build, run and test.
# Idempotent: only what is missing is installed. libelf-dev is there for
# simavr's pkg-config file, which names it. desktop-file-utils and appstream
# validate the desktop files; shared-mime-info, libglib2.0-bin (gio) and
# x11-utils let the install test see the file type and the designer's
# window; dpkg-dev and file let CPack find the package's dependencies.
# avrdude uploads to boards (and to mlsim's simulated one in the tests);
# qt6-serialport-dev lists the serial ports.
set -eu

PACKAGES="
    cmake ninja-build g++ pkg-config python3
    qt6-base-dev libgl-dev fonts-dejavu-core libqscintilla2-qt6-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    arduino-core-avr arduino-builder gcc-avr avr-libc avrdude simavr libsimavr-dev libelf-dev
    qt6-serialport-dev
    xvfb xauth x11-utils
    desktop-file-utils appstream shared-mime-info libglib2.0-bin dpkg-dev file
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
