#!/usr/bin/env bash
# Builds the Debian package (debian/: debhelper, dh with its cmake build system) from the working
# tree, checks it with lintian --pedantic, and leaves it in build-package/quillmere_*.deb.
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
