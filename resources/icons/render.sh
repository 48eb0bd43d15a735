#!/bin/sh
# Renders the tool-bar and program icons from their SVG drawings (ImageMagick). Run after changing one.
cd "$(dirname "$0")" || exit 1
for f in *.svg; do
  convert -background none "$f" "${f%.svg}.png"
done
