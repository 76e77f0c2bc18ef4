#!/bin/sh
# Starts the designer on a private Xvfb display with fresh settings, waits
# for it to report its window shown and to close by itself, and prints how
# long the window took to appear.
set -eu
designer=$1
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is not installed" >&2
    exit 77
fi
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + $$ % 400))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
# Wait for the server's socket rather than a fixed time.
socket=/tmp/.X11-unix/X${display#:}
for _ in $(seq 1 100); do
    [ -S "$socket" ] && break
    sleep 0.1
done
[ -S "$socket" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

for run in first second; do
    output=$(DISPLAY=$display XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data MENULOOM_CLOSE_WHEN_SHOWN=1 QT_QPA_PLATFORM=xcb \
        timeout 30 "$designer" 2>"$work/stderr") || {
        echo "designer failed on the $run start" >&2
        cat "$work/stderr" >&2
        exit 1
    }
    echo "$run start: $output"
    echo "$output" | grep -q "window shown after" || { echo "no window was shown" >&2; exit 1; }
done
# Closing wrote the window's placement for the next start.
grep -q "^Status=" "$work/config/Tallowin/Menuloom.conf"
