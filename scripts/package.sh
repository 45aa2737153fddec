#!/usr/bin/env bash
# Builds the Debian package (debian/: debhelper, dh with its cmake build system) from the working
# tree, checks it with lintian --pedantic and its AppStream metadata (with the menu entry and icon
# it names) with appstreamcli, and leaves it in build-package/quillmere_*.deb.
# The build runs in a copy of the tree under build-package/, so nothing is written beside the
# source folder. The program alone is built: no tests, no benchmarks.
# Usage: bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/build-package
rm -rf "$out"
mkdir -p "$out/source"
# The tracked and new files as they are now, without build folders or anything ignored.
git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$out/source"
(
    cd "$out/source"
    DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
        dpkg-buildpackage --build=binary --no-sign -j"$(nproc)"
) >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log"
    echo "the package build failed; the whole log is $out/build.log" >&2
    exit 1
}
deb=$(ls "$out"/quillmere_*.deb)
echo "built $deb"
lintian --pedantic --fail-on error,warning,info,pedantic "$deb"
echo "lintian --pedantic: clean"
# What software centres read, as the package installs it: the metainfo against the menu entry and
# the icon beside it. --no-net: the checks that would download the addresses it names need a
# network this machine may not have.
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
appstreamcli validate --no-net --pedantic "$tree"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net --pedantic "$tree"
desktop-file-validate "$tree"/usr/share/applications/quillmere-settings.desktop
echo "appstreamcli validate --pedantic: passed"
