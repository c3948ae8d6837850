#!/bin/bash
# Installs the build into a temporary prefix, as `cmake --install` does for a user, and
# checks that everything the desktop needs is there and valid: the program, its menu
# entry, its icon in every size, its metainfo and manual page. The validators run when
# they are installed (desktop-file-utils, appstream).
#
# Usage: check-install.sh <build folder> <version>
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <build folder> <version>" >&2
    exit 2
fi
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

app_id=org.example.morvanta
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
for file in bin/morvanta share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/man/man1/morvanta.1.gz share/doc/morvanta/copyright share/doc/morvanta/changelog.gz; do
    [[ -f $prefix/$file ]] || fail "$file is not installed"
done
[[ -x $prefix/bin/morvanta ]] || fail "bin/morvanta cannot be run"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/morvanta.png
    if [[ ! -f $icon ]]; then
        fail "no ${size}x${size} icon"
    elif [[ $(png_size "$icon") != "${size}x${size}" ]]; then
        fail "the ${size}x${size} icon is $(png_size "$icon")"
    fi
done

# The menu entry starts the installed program with the file a file manager gives it,
# under the icon installed above.
grep -qx 'Exec=morvanta %f' "$desktop" || fail "the desktop entry does not start morvanta with a file"
grep -qx 'Icon=morvanta' "$desktop" || fail "the desktop entry does not show the installed icon"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo does not name version $version"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
else
    echo "desktop-file-validate is not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --strict --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
else
    echo "appstreamcli is not installed: the metainfo is not validated"
fi

shown=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/morvanta" --version 2>/dev/null) || fail "the installed program does not start"
[[ $shown == "Morvanta $version" ]] || fail "the installed program says \"$shown\", not \"Morvanta $version\""

[[ $failed -eq 0 ]] && echo "PASS: installed into a temporary prefix, every file there and valid"
exit $failed
