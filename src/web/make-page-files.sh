#!/usr/bin/env bash
# Lays out the files the page loads beside the module: the art (drawn by the browser), the
# sounds as MP3 (WAV where no encoder is installed), and the fonts cut down to the characters
# the game's texts use (the CJK face is large; the subset is kilobytes).
# The app's manifest and its icons (drawn from the desktop icon) go beside them.
# usage: make-page-files.sh SOURCE_DIR WAV_DIR OUT_DIR
set -euo pipefail
src=$1 wav=$2 out=$3
mkdir -p "$out/assets" "$out/sounds" "$out/fonts" "$out/icons"
cp "$src/src/web/page/index.html" "$src/src/web/page/landmark.js" \
   "$src/src/web/page/manifest.webmanifest" "$out/"

icon=$src/packaging/icons/landmark-merge.svg
cp "$icon" "$out/icons/landmark-merge.svg"
for size in 180 192 512; do
  rsvg-convert -w $size -h $size "$icon" -o "$out/icons/icon-$size.png"
done
# A maskable icon keeps its picture inside the middle 80 %: the sky fills the whole square.
maskable=$(mktemp --suffix=.svg)  # drawn from the icon's own drawing
{
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
  echo '<rect width="512" height="512" fill="#3d9ef0"/>'
  echo '<svg x="64" y="64" width="384" height="384" viewBox="0 0 256 256">'
  sed '1d;$d' "$icon"  # the icon's drawing without its own <svg> element
  echo '</svg></svg>'
} > "$maskable"
rsvg-convert -w 512 -h 512 "$maskable" -o "$out/icons/icon-maskable-512.png"
rm -f "$maskable"
rm -rf "$out/assets/art"
cp -r "$src/assets/art" "$out/assets/art"
rm -f "$out/assets/art/README.md"
# A theme's own font files (its project description's <font>, relative to the assets).
(cd "$src/assets" && find . -type f \( -name '*.ttf' -o -name '*.otf' -o -name '*.woff' \
   -o -name '*.woff2' \) -exec cp --parents {} "$out/assets/" \;)

for f in "$wav"/*.wav; do
  name=$(basename "$f" .wav)
  if command -v ffmpeg >/dev/null; then
    rate=96k
    [[ $name == music* ]] && rate=64k  # a long loop: most of the download
    ffmpeg -loglevel error -y -i "$f" -codec:a libmp3lame -b:a $rate "$out/sounds/$name.mp3"
  else
    cp "$f" "$out/sounds/$name.mp3.wav"
  fi
done

# Every character of the game's texts (all languages, built in or in the data), ASCII, Latin-1.
chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
cat "$src"/assets/data/* "$src"/src/reskin/*.cpp "$src"/src/ui/*.cpp "$src"/src/scene/*.cpp "$src"/src/services/*.cpp > "$chars"
printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~' >> "$chars"
noto=/usr/share/fonts/truetype/noto cjk=/usr/share/fonts/opentype/noto
subset() {  # FONT OUTPUT [fonttools options]
  local font=$1 name=$2; shift 2
  /usr/bin/python3 -m fontTools.subset "$font" --text-file="$chars" --unicodes=U+0020-00FF,U+2000-206F,U+20AC \
    --layout-features='*' --output-file="$out/fonts/$name.ttf" "$@"
}
subset $noto/NotoSans-Regular.ttf NotoSans-Regular
subset $noto/NotoSans-Bold.ttf NotoSans-Bold
subset $noto/NotoSansArabic-Regular.ttf NotoSansArabic-Regular
subset $noto/NotoSansArabic-Bold.ttf NotoSansArabic-Bold
subset $cjk/NotoSansCJK-Regular.ttc NotoSansSC-Regular --font-number=2
subset $cjk/NotoSansCJK-Bold.ttc NotoSansSC-Bold --font-number=2
# The settings name each language in its own script: these few letters come in small faces of
# their own, so that the large ones load only when a text of their language is drawn.
labels() {  # FONT OUTPUT TEXT [fonttools options]
  local font=$1 name=$2 text=$3; shift 3
  /usr/bin/python3 -m fontTools.subset "$font" --text="$text" --layout-features='*' \
    --output-file="$out/fonts/$name.ttf" "$@"
}
labels $noto/NotoSansArabic-Regular.ttf NotoSansArabic-Labels "العربية"
labels $cjk/NotoSansCJK-Regular.ttc NotoSansSC-Labels "中文" --font-number=2
