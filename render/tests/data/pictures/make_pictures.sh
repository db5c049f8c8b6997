#!/bin/sh
# Builds the pictures the picture-to-PDF tests open, with ImageMagick and
# exiftool (Debian's imagemagick and libimage-exiftool-perl):
#   halves.png      40 x 30 RGBA: left half opaque red, right half fully
#                   transparent (it must come out white)
#   halves.jpg      60 x 40 RGB JPEG: left half blue, right half green
#   grey.jpg        32 x 24 greyscale JPEG, mid grey
#   turned.jpg      60 x 40 RGB JPEG, red top half and blue bottom half,
#                   whose metadata says "rotate 90 degrees clockwise to show"
#   palette.gif     20 x 10 GIF, yellow
#   cmyk.jpg        16 x 16 CMYK JPEG, cyan
#   wide.png        2448 x 100, black: a page wider than 17 inches
set -eu
cd "$(dirname "$0")"
convert -size 20x30 xc:red -size 20x30 xc:none +append +repage -define png:color-type=6 halves.png
convert -size 30x40 xc:blue -size 30x40 xc:lime +append +repage -quality 95 halves.jpg
convert -size 32x24 xc:'gray(50%)' -colorspace Gray -quality 95 grey.jpg
convert -size 60x20 xc:red -size 60x20 xc:blue -append +repage -quality 95 turned.jpg
exiftool -q -overwrite_original -Orientation#=6 turned.jpg
convert -size 20x10 xc:yellow palette.gif
convert -size 16x16 xc:cyan -colorspace CMYK -quality 95 cmyk.jpg
convert -size 2448x100 xc:black -type TrueColor wide.png
