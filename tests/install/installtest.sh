#!/bin/sh
# Installs the build into a scratch DESTDIR with prefix /usr, moves the
# installed tree somewhere else (so nothing can be found through the build
# tree or the install's first place), and from there:
#   - checks the layout: programs in bin/, data in share/menuloom/, the
#     manual in share/doc/menuloom/, the desktop entry, metainfo, MIME type
#     and icons in their freedesktop folders;
#   - runs mlgen generate on an example and compares the runtime it copied
#     with the installed one, then takes a template away and sees it fail;
#   - lets shared-mime-info recognise a project by its name and by its first
#     bytes;
#   - starts the designer on an example under Xvfb and reads its window's
#     title and icon from the X server.
# Usage: installtest.sh BUILD_DIR EXAMPLES_DIR WITH_MLSIM
set -eu
build=$1
examples=$2
with_mlsim=$3

work=$(mktemp -d)
xvfb=""
designer=""
cleanup()
{
    [ -n "$designer" ] && kill "$designer" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
    || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
mv "$work/stage/usr" "$work/moved"
prefix="$work/moved"

echo "== layout"
expected="bin/menuloom bin/mlgen
share/menuloom/Templates/objectDefs.h share/menuloom/Libraries/MLLcd.cpp
share/menuloom/Libraries/MLLicense.txt share/menuloom/Modules/menu.png
share/menuloom/help/index.htm share/menuloom/plugin.png
share/doc/menuloom/glintmix.pdf share/doc/menuloom/LICENSE share/doc/menuloom/copyright
share/doc/menuloom/examples/Thermostat.mlproj
share/applications/com.tallowin.Menuloom.desktop
share/metainfo/com.tallowin.Menuloom.metainfo.xml
share/mime/packages/menuloom.xml"
[ "$with_mlsim" = 1 ] && expected="$expected bin/mlsim"
for size in 16 22 24 32 48 64 128 256; do
    expected="$expected share/icons/hicolor/${size}x${size}/apps/com.tallowin.Menuloom.png"
    expected="$expected share/icons/hicolor/${size}x${size}/mimetypes/application-x-menuloom-project.png"
done
for file in $expected; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for program in menuloom mlgen; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
# Nothing of the data sits beside the programs: they must look in share/.
[ ! -e "$prefix/bin/Templates" ] || fail "data installed beside the programs"
echo "ok"

echo "== desktop files validate"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$prefix/share/applications/com.tallowin.Menuloom.desktop"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$prefix/share/metainfo/com.tallowin.Menuloom.metainfo.xml"
fi

echo "== mlgen generate from the installed data"
mkdir "$work/maker"
cp "$examples/Thermostat.mlproj" "$work/maker/"
(cd "$work/maker" && HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    "$prefix/bin/mlgen" generate Thermostat.mlproj -o sketches --no-vs) >"$work/mlgen.log" 2>&1 \
    || { cat "$work/mlgen.log" >&2; fail "mlgen generate failed"; }
sketch="$work/maker/sketches/Thermostat"
for file in Thermostat.ino objectDefs.h objectIDs.h objectFlow.h; do
    [ -f "$sketch/$file" ] || fail "the sketch lacks $file"
done
for file in "$prefix"/share/menuloom/Libraries/*; do
    cmp -s "$file" "$sketch/$(basename "$file")" || fail "the sketch's $(basename "$file") is not the installed one"
done
echo "ok"

echo "== mlgen without an installed template"
rm "$prefix/share/menuloom/Templates/objectDefs.h"
if (cd "$work/maker" && HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    "$prefix/bin/mlgen" generate Thermostat.mlproj -o again --no-vs) >"$work/mlgen2.log" 2>&1; then
    fail "mlgen generated without the installed objectDefs.h template"
fi
grep -q "Can't read template" "$work/mlgen2.log" || { cat "$work/mlgen2.log" >&2; fail "unexpected failure"; }
echo "ok"

echo "== the file type"
if command -v update-mime-database >/dev/null 2>&1 && command -v gio >/dev/null 2>&1; then
    update-mime-database "$prefix/share/mime" >/dev/null
    cp "$examples/Thermostat.mlproj" "$work/renamed.bin"
    cp "$examples/Thermostat.mlproj" "$work/named.mlproj"
    for file in renamed.bin named.mlproj; do
        type=$(XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/nothing" \
            gio info -a standard::content-type "$work/$file" | sed -n 's/.*content-type: //p')
        [ "$type" = application/x-menuloom-project ] || fail "$file is typed $type"
    done
    echo "ok"
else
    echo "skipped: no update-mime-database or gio"
fi

echo "== the designer under Xvfb"
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xwininfo >/dev/null 2>&1; then
    echo "Xvfb or xwininfo is not installed" >&2
    exit 77
fi
# Xvfb picks a free display itself and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
display=:$(cat "$work/display")

DISPLAY=$display HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
    "$prefix/bin/menuloom" "$work/maker/Thermostat.mlproj" >"$work/designer.log" 2>&1 &
designer=$!
window=""
for _ in $(seq 1 600); do
    window=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep '"Thermostat.mlproj - Menuloom"' | head -n 1 \
        | awk '{print $1}') || true
    [ -n "$window" ] && break
    kill -0 "$designer" 2>/dev/null || { cat "$work/designer.log" >&2; fail "the designer ended"; }
    sleep 0.1
done
[ -n "$window" ] || { DISPLAY=$display xwininfo -root -tree >&2; fail "no window titled with the project"; }
echo "window $window: Thermostat.mlproj - Menuloom"
if command -v xprop >/dev/null 2>&1; then
    DISPLAY=$display xprop -id "$window" _NET_WM_ICON | grep -q "_NET_WM_ICON(CARDINAL) = " \
        || fail "the window has no icon"
    echo "the window has an icon"
fi
echo "ok"
