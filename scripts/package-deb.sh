#!/usr/bin/env bash
# Builds the Debian package (the `package` preset), checks it with lintian (an error fails),
# installs it with apt-get as a user would, plays the installed game from /usr/bin, and removes
# it again. CI runs it (.ci/run); run as root or with sudo available.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
"$(dirname "$0")/install-deps.sh"
missing=()
for p in dpkg-dev lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset package
cmake --build --preset package
deb=$(ls build/package/landmark-merge_*.deb)
echo "== lintian $deb"
# lintian refuses to run as root only with a warning; errors fail the build, the rest is shown.
lintian_rc=0
lintian_out=$(lintian --fail-on error "$deb" 2>&1) || lintian_rc=$?
printf '%s\n' "$lintian_out" | grep -v 'running with root privileges' || true
[ "$lintian_rc" -eq 0 ] || { echo "lintian found errors" >&2; exit 1; }

echo "== apt-get install ./$(basename "$deb")"
(cd build/package && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "./$(basename "$deb")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(
  cd "$work"  # far from the source tree: the installed data must be found
  unset LANDMARK_ASSETS LM_SOUNDS_DIR
  /usr/bin/landmark-merge --data-dir "$work/data" --offscreen "$work/frame.png"
  [ -s "$work/frame.png" ]
  /usr/bin/landmark-sim --bot --hours 1 > "$work/bot.json"
  grep -o '"level":[0-9]*' "$work/bot.json"
  desktop-file-validate /usr/share/applications/com.landmarkmerge.LandmarkMerge.desktop
  appstreamcli validate --no-net /usr/share/metainfo/com.landmarkmerge.LandmarkMerge.metainfo.xml
  [ -f /etc/landmark-remote/config.json ] && [ -f /lib/systemd/system/landmark-remote.service ]
)
echo "== apt-get purge landmark-merge"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get purge -y -qq landmark-merge
if [ -e /usr/bin/landmark-merge ]; then echo "landmark-merge is still installed" >&2; exit 1; fi
echo "the package installs, plays from /usr/bin and removes cleanly"
