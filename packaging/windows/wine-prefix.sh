#!/usr/bin/env bash
# Readies a Wine prefix made for the tests (after `wineboot --init`):
# - Wine's own fonts (Debian's fonts-wine: Tahoma, the bitmap «MS Sans Serif» for every code
#   page, Marlett, …), linked into its Fonts folder. This Wine does not load them from where
#   fonts-wine puts them, so without them every menu, box and installer page falls back to
#   another face and «MS Sans Serif» to the Western bitmap without Cyrillic letters; with them
#   the windows are drawn in the faces and widths a user on Windows sees.
# - The user's folders (Documents, Desktop, …) of the prefix's own, empty, instead of Wine's
#   links to this machine's home folder, so that nothing a test saves lands there.
# Usage: wine-prefix.sh WINEPREFIX
set -euo pipefail

prefix="$1"
fonts_wine=/usr/share/wine/fonts
fonts="$prefix/drive_c/windows/Fonts"

[[ -f "$fonts_wine/tahoma.ttf" ]] || {
    echo "wine-prefix.sh: $fonts_wine/tahoma.ttf is missing (fonts-wine)" >&2
    exit 1
}
mkdir -p "$fonts"
for font in "$fonts_wine"/*; do
    ln -sfn "$font" "$fonts/"
done

for link in "$prefix"/drive_c/users/*/*; do
    if [[ -L "$link" ]]; then
        rm "$link"
        mkdir "$link"
    fi
done
