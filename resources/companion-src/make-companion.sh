#!/bin/sh
# Regenerates the binary companion files from their sources (needs ghostscript and imagemagick).
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../companion"
python3 "$here/text2ps.py" "$here/EULA.txt" > /tmp/zelmar-eula.ps
ps2pdf /tmp/zelmar-eula.ps "$out/EULA.PDF"
# The placeholder picture: a plain camera sketch with "No image".
convert -size 320x240 gradient:'#2F5C9B'-'#1B2859' \
  -stroke '#9DB9EB' -strokewidth 6 -fill none -draw 'roundrectangle 100,70 220,160 12,12' \
  -draw 'circle 160,115 160,140' -draw 'rectangle 130,56 160,70' \
  -fill '#9DB9EB' -stroke none -pointsize 26 -gravity south -annotate +0+28 'No image' \
  -quality 85 "$out/NoImage.jpg"
