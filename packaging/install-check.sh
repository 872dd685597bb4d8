#!/bin/sh
# Installs a build into a staging folder (as `make install DESTDIR=... PREFIX=/usr` does), checks
# the desktop entry, the software-centre description and the icons with the desktop's own
# validators, runs the installed game, and removes the installation again without touching the
# player's data. Usage: install-check.sh BUILD_DIR
set -eu
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr > "$stage.log" 2>&1 || { cat "$stage.log"; rm -f "$stage.log"; exit 1; }
rm -f "$stage.log"
root="$stage/usr"
desktop-file-validate "$root/share/applications/game.swish.Swish.desktop"
appstreamcli validate --no-net --explain "$root/share/metainfo/game.swish.Swish.metainfo.xml"
for size in 16 24 32 48 64 128 256 512; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/game.swish.Swish.png"
    [ -f "$icon" ] || { echo "missing icon $icon"; exit 1; }
    # Width and height from the PNG header, big-endian at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || { echo "$icon is $dims"; exit 1; }
done
# The installed game finds its installed assets and plays.
home="$stage/home"
mkdir -p "$home"
version=$(HOME="$home" XDG_DATA_HOME= XDG_CACHE_HOME= "$root/bin/swish" --version)
echo "$version" | grep -qF "assets: $root/share/swish/assets" || { echo "installed game uses other assets: $version"; exit 1; }
HOME="$home" XDG_DATA_HOME= SWISH_ASSETS= "$root/bin/swish" --headless --frames 30 --native-host offline > /dev/null 2>&1
[ -f "$home/.local/share/swish/prefs.db" ] || { echo "the installed game kept no data"; exit 1; }
# Uninstalling (as `make uninstall` does) removes what was installed; the player's data stays.
while read -r f; do rm -f "$stage$f"; done < "$build/install_manifest.txt"
[ ! -e "$root/bin/swish" ] || { echo "uninstall left the program"; exit 1; }
[ -f "$home/.local/share/swish/prefs.db" ] || { echo "uninstall removed the player's data"; exit 1; }
echo "install check passed"
