#!/bin/sh
# Makes the Debian package with CPack into a scratch folder and checks what
# it declares and holds: the libraries the programs link, found by
# dpkg-shlibdeps, Qt's platform plug-ins, which nothing links, and the
# installed layout under /usr.
# Usage: packagetest.sh BUILD_DIR WITH_MLSIM
set -eu
build=$1
with_mlsim=$2
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed" >&2; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$work" -maxdepth 1 -name 'menuloom_*.deb')
[ -n "$deb" ] || { cat "$work/cpack.log" >&2; fail "no menuloom_*.deb"; }
echo "package: $(basename "$deb"), $(wc -c <"$deb") bytes"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
needed="libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins"
[ "$with_mlsim" = 1 ] && needed="$needed libsimavr2"
for package in $needed; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -q "^$package\b" || fail "Depends lacks $package"
done

# What Run and Upload need, so an install of the package with its
# recommendations builds and uploads without a hunt for packages.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
for package in arduino-builder arduino-core-avr gcc-avr avr-libc avrdude; do
    echo "$recommends" | tr ',' '\n' | sed 's/^ *//' | grep -qx "$package" || fail "Recommends lacks $package"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in ./usr/bin/menuloom ./usr/bin/mlgen ./usr/share/menuloom/Templates/objectDefs.h \
    ./usr/share/menuloom/Libraries/MLLicense.txt ./usr/share/doc/menuloom/copyright \
    ./usr/share/applications/com.tallowin.Menuloom.desktop ./usr/share/mime/packages/menuloom.xml \
    ./usr/share/icons/hicolor/256x256/apps/com.tallowin.Menuloom.png; do
    grep -qx "$file" "$work/contents" || fail "the package lacks $file"
done
# Every file belongs to root, as dpkg expects of a package.
if dpkg-deb -c "$deb" | awk '{print $2}' | grep -qv '^root/root$'; then
    fail "files not owned by root"
fi
echo "ok"
