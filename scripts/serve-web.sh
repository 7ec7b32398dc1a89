#!/usr/bin/env bash
# Serves the browser build (cmake --preset web && cmake --build --preset web) on this machine.
# usage: scripts/serve-web.sh [PORT]   (default 8080), then open http://127.0.0.1:PORT/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)/build/web/site"
port=${1:-8080}
[ -f "$root/index.html" ] || { echo "No browser build in $root: cmake --preset web && cmake --build --preset web" >&2; exit 1; }
echo "Serving $root on http://127.0.0.1:$port/"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root"
