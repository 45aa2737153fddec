#!/usr/bin/env bash
# cmake --install into a prefix of the test's own puts every file in place: the layout the program
# relies on (the program folder with the program, the library tool and the sample library, the
# links in bin/ and for XScreenSaver, the menu entry, the library tool's manual page); the hosts'
# files: XScreenSaver's settings description, xsecurelock's saver script (run as xsecurelock runs
# it, it draws into the window named in decimal in XSCREENSAVER_WINDOW and ends on SIGTERM) and the
# manual page; the documents and icons. A second install keeps the user's own library.
# Usage: install_hosts_e2e.sh <build folder> <foreign host program>
set -euo pipefail
build=$1
host_program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

# --- The layout the program relies on -------------------------------------------------------------
folder=$prefix/lib/quillmere
for file in quillmere quillmere-library; do
    [ -x "$folder/$file" ] || fail "$folder/$file missing"
    [ "$(readlink -f "$prefix/bin/$file")" = "$(readlink -f "$folder/$file")" ] ||
        fail "bin/$file does not lead to the program folder"
done
cmp -s "$folder/quillmere.cfl" "$build/quillmere.cfl" || fail "sample library not installed"
[ -w "$folder" ] || fail "program folder not writable"
desktop=$prefix/share/applications/quillmere-settings.desktop
grep -qx "Exec=\"$folder/quillmere\" /c" "$desktop" ||
    fail "desktop entry Exec: $(grep Exec "$desktop")"
grep -q '^Keywords=.' "$desktop" || fail "desktop entry has no Keywords"
[ "$(readlink -f "$prefix/libexec/xscreensaver/quillmere")" = \
    "$(readlink -f "$folder/quillmere")" ] ||
    fail "libexec/xscreensaver/quillmere does not lead to the program"
[ -f "$prefix/share/man/man1/quillmere-library.1" ] ||
    fail "the library tool's manual page is missing"
"$prefix/bin/quillmere-library" check "$folder/quillmere.cfl" >/dev/null || fail "tool via link"

# --- The hosts' files, the manual page, the documents ---------------------------------------------

xml="$prefix/share/xscreensaver/config/quillmere.xml"
python3 - "$xml" <<'PY' || fail "quillmere.xml is not XScreenSaver's hack description"
import sys, xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
assert root.tag == 'screensaver' and root.get('name') == 'quillmere', root.attrib
assert [c.get('arg') for c in root.iter('command')] == ['--root']
assert 'quillmere /c' in root.find('_description').text
PY

saver="$prefix/libexec/xsecurelock/saver_quillmere"
[ -x "$saver" ] || fail "saver_quillmere is missing or not executable"
grep -qx "exec \"$prefix/lib/quillmere/quillmere\" -root" "$saver" ||
    fail "saver_quillmere does not exec the installed program with -root: $(tail -n1 "$saver")"

page="$prefix/share/man/man6/quillmere.6"
[ -f "$page" ] || fail "the manual page is missing"
text=$(MANWIDTH=100 man --warnings -l "$page" 2>"$work/man.err" | col -b)
[ -s "$work/man.err" ] && fail "the manual page has warnings: $(cat "$work/man.err")"
for word in "/s" "/c" "/p WINDOW" "/a" "-root" "--window-id" "-window-id ID" "-fps" "-no-fps" \
    "-install" "-noinstall" "-visual VISUAL" "-mono" "-pair" "quillmere.cfl" "quillmere.cfx" \
    "XSCREENSAVER_WINDOW" "programs: quillmere --root" "XSECURELOCK_SAVER" \
    "xss-lock -- quillmere /s" 'xautolock -locker "quillmere /s"'; do
    grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
done
grep -qF -- "XSECURELOCK_SAVER=$saver xsecurelock" <<<"$text" ||
    fail "the manual page does not name this installation's saver"
for file in share/doc/quillmere/user-guide.md share/doc/quillmere/LICENSE \
    share/icons/hicolor/scalable/apps/quillmere.svg share/icons/hicolor/48x48/apps/quillmere.png \
    share/metainfo/example.tolvane.quillmere.metainfo.xml; do
    [ -f "$prefix/$file" ] || fail "the install has no $file"
done

# The saver as xsecurelock runs it: its own process group, the window in decimal.
start_xvfb 1024x768x24
cp "$work/prefix/lib/quillmere/quillmere.cfl" "$work/sample.cfl"
work_app="$prefix/lib/quillmere"
mkdir -p "$work/app" # write_library writes beside the installed program
write_library 0
cp "$work/app/quillmere.cfl" "$work/app/quillmere.cfx" "$work_app/"
start_host lock 1024 768 0 0
XSCREENSAVER_WINDOW=$(cat "$work/lock.id") setsid "$saver" & saver_pid=$!; pids+=("$saver_pid")
box=$(wait_for_box red "192 145 831 624" 30)
[ "$box" = "192 145 831 624" ] || fail "saver_quillmere does not draw into the window: red box $box"
kill -TERM "$saver_pid"
wait_for_exit "$saver_pid" 20 || fail "saver_quillmere did not end on SIGTERM"
[ "$(exit_status "$saver_pid")" -eq 0 ] || fail "saver_quillmere ended with a status other than 0"

# --- A second install keeps the user's own library ------------------------------------------------
echo "mine" >"$folder/quillmere.cfl"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "second install failed"
[ "$(cat "$folder/quillmere.cfl")" = "mine" ] || fail "second install replaced the library"

e2e_end
