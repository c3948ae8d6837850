#!/usr/bin/env bash
# Builds the Debian package from build/ (cpack -G DEB) and checks it as a user's machine
# would meet it: its control data and files, lintian (no error allowed), whether apt
# could install it here, and the program started from the unpacked package.
set -euo pipefail
cd "$(dirname "$0")/.."

rm -f build/morvanta_*.deb
(cd build && cpack -G DEB >/dev/null)
package=$(ls build/morvanta_*.deb)
echo "== $package"
dpkg-deb --info "$package"
dpkg-deb --contents "$package"

contents=$(dpkg-deb --contents "$package")
for file in usr/bin/morvanta usr/share/applications/org.example.morvanta.desktop \
            usr/share/metainfo/org.example.morvanta.metainfo.xml usr/share/icons/hicolor/256x256/apps/morvanta.png; do
    grep -q " \./$file\$" <<<"$contents" || { echo "FAIL: $file is not in the package"; exit 1; }
done
dpkg-deb --field "$package" Depends | grep -q libqt6widgets6 ||
    { echo "FAIL: the package does not depend on the Qt libraries the program links"; exit 1; }

echo "== lintian"
lintian --fail-on error "$package"

# What apt would do on this machine, without doing it.
apt-get install --simulate --no-install-recommends -qq "./$package" >/dev/null

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$package" "$unpacked"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$unpacked/config" XDG_CACHE_HOME="$unpacked/cache"
"$unpacked/usr/bin/morvanta" --version
# Opened with the demo skin, it must still be running when it is ended a moment later.
status=0
timeout 3 "$unpacked/usr/bin/morvanta" examples/demo/demo.skin || status=$?
[[ $status -eq 124 ]] || { echo "FAIL: the packaged program ended at its start (status $status)"; exit 1; }
echo "PASS: the Debian package is sound, and its program starts"
