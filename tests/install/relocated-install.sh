#!/usr/bin/env bash
# `cmake --install` into a prefix that is then moved: the programs find the data beside them,
# LANDMARK_ASSETS still overrides, and the desktop files land where the desktop looks.
# usage: relocated-install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/lm-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" > "$work/install.log"
mv "$work/first" "$work/moved"
prefix=$work/moved
unset LANDMARK_ASSETS LM_SOUNDS_DIR DISPLAY WAYLAND_DISPLAY

for f in bin/landmark-merge bin/landmark-sim bin/landmark-reskin bin/landmark-remote \
         share/landmark-merge/data/project.xml share/landmark-merge/art/ui/coin.svg \
         share/landmark-merge/sounds/merge.wav \
         share/applications/com.landmarkmerge.LandmarkMerge.desktop \
         share/metainfo/com.landmarkmerge.LandmarkMerge.metainfo.xml \
         share/icons/hicolor/scalable/apps/com.landmarkmerge.LandmarkMerge.svg \
         share/icons/hicolor/48x48/apps/com.landmarkmerge.LandmarkMerge.png \
         share/icons/hicolor/512x512/apps/com.landmarkmerge.LandmarkMerge.png \
         share/man/man6/landmark-merge.6.gz share/man/man1/landmark-sim.1.gz \
         share/man/man1/landmark-reskin.1.gz share/man/man1/landmark-remote.1.gz \
         lib/systemd/system/landmark-remote.service etc/landmark-remote/config.json; do
  [ -s "$prefix/$f" ] || fail "the install lacks $f"
done

# The moved copy plays from its own data.
"$prefix/bin/landmark-sim" --bot --hours 0.01 --seed 3 > "$work/bot.json" 2> "$work/bot.err" ||
  fail "landmark-sim --bot from the moved install: $(cat "$work/bot.err")"
grep -q '"merges"' "$work/bot.json" || fail "landmark-sim --bot printed no summary"
"$prefix/bin/landmark-merge" --data-dir "$work/data" --offscreen "$work/frame.png" --seconds 1 \
  > "$work/frame.out" 2>&1 || fail "landmark-merge --offscreen from the moved install: $(cat "$work/frame.out")"
[ -s "$work/frame.png" ] || fail "no frame was written"

# It is the installed data that is read: damaged, the game refuses to start ...
echo '{' > "$prefix/share/landmark-merge/data/levels.json"
if "$prefix/bin/landmark-merge" --data-dir "$work/data" --offscreen "$work/broken.png" \
     > "$work/broken.out" 2>&1; then
  fail "the moved install did not read its own (damaged) data"
fi
grep -q "could not be loaded" "$work/broken.out" || fail "unexpected message: $(cat "$work/broken.out")"
# ... and LANDMARK_ASSETS still points it elsewhere.
LANDMARK_ASSETS=$source/assets "$prefix/bin/landmark-merge" --data-dir "$work/data" \
  --offscreen "$work/override.png" --seconds 1 > "$work/override.out" 2>&1 ||
  fail "LANDMARK_ASSETS did not override: $(cat "$work/override.out")"
echo "the moved install runs from its own data; LANDMARK_ASSETS overrides it"
