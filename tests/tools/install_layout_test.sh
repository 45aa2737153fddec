#!/bin/bash
# Installs the build into a temporary prefix and checks the layout the program relies on.
# Usage: install_layout_test.sh BUILD_DIR
set -u
BUILD=$1
PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
folder=$PREFIX/lib/quillmere
for file in quillmere quillmere-library; do
    [ -x "$folder/$file" ] || fail "$folder/$file missing"
    [ "$(readlink -f "$PREFIX/bin/$file")" = "$(readlink -f "$folder/$file")" ] ||
        fail "bin/$file does not lead to the program folder"
done
cmp -s "$folder/quillmere.cfl" "$BUILD/quillmere.cfl" || fail "sample library not installed"
[ -w "$folder" ] || fail "program folder not writable"
desktop=$PREFIX/share/applications/quillmere-settings.desktop
grep -qx "Exec=\"$folder/quillmere\" /c" "$desktop" || fail "desktop entry Exec: $(grep Exec "$desktop")"
grep -q '^Keywords=.' "$desktop" || fail "desktop entry has no Keywords"
[ "$(readlink -f "$PREFIX/libexec/xscreensaver/quillmere")" = "$(readlink -f "$folder/quillmere")" ] ||
    fail "libexec/xscreensaver/quillmere does not lead to the program"
[ -f "$PREFIX/share/man/man1/quillmere-library.1" ] || fail "the library tool's manual page is missing"
"$PREFIX/bin/quillmere-library" check "$folder/quillmere.cfl" >/dev/null || fail "tool via link"

# A second install keeps the user's own library.
echo "mine" >"$folder/quillmere.cfl"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "second install failed"
[ "$(cat "$folder/quillmere.cfl")" = "mine" ] || fail "second install replaced the library"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all passed"
