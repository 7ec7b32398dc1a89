#!/usr/bin/env bash
# Installs what the browser build and its test need on top of scripts/install-deps.sh (about
# 1.3 GB: emscripten, Chromium for the headless test, FFmpeg for the sounds, fontTools for the
# font subsets), and the npm packages of the build (Workbox) and of the tests (Puppeteer,
# Lighthouse).
set -euo pipefail
"$(dirname "$0")/install-deps.sh"
packages=(emscripten chromium ffmpeg python3-fonttools)
missing=()
command -v npm >/dev/null || missing+=(npm)  # a Node from elsewhere brings its own npm
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
# Workbox for the service worker, as the lock file pins it (tools/web).
(cd "$root/tools/web" && npm ci --no-audit --no-fund)
# The tests drive Debian's Chromium; puppeteer must not download a browser of its own.
cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund
