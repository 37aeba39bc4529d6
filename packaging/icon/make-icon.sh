#!/usr/bin/env bash
# Draws the program icon (a teal tile with the character 岚) and writes lanche.ico with the
# sizes Windows picks from. Run by hand when the drawing changes; the .ico is committed.
set -euo pipefail
cd "$(dirname "$0")"
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 256x256 gradient:'#3ccfb4'-'#0f4f78' "$work/fill.png"
convert -size 256x256 xc:black -fill white -draw 'roundrectangle 6,6 249,249 52,52' "$work/mask.png"
convert "$work/fill.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/tile.png"
convert "$work/tile.png" \
  \( -size 256x256 xc:none -font "$font" -pointsize 176 -fill '#00000060' -gravity center -annotate +6+10 '岚' \) -composite \
  \( -size 256x256 xc:none -font "$font" -pointsize 176 -fill white -gravity center -annotate +0+2 '岚' \) -composite \
  -stroke '#ffffff80' -strokewidth 4 -fill none -draw 'roundrectangle 8,8 247,247 50,50' \
  -depth 8 "PNG32:$work/icon256.png"
for s in 16 24 32 48 64; do convert "$work/icon256.png" -resize ${s}x${s} -depth 8 "PNG32:$work/icon$s.png"; done
convert "$work/icon16.png" "$work/icon24.png" "$work/icon32.png" "$work/icon48.png" "$work/icon64.png" \
  "$work/icon256.png" -depth 8 lanche.ico
cp "$work/icon256.png" /tmp/lanche-icon-preview.png
echo "make-icon: wrote $(pwd)/lanche.ico"
