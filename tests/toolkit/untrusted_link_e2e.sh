#!/usr/bin/env bash
# Another user's symbolic link in a sticky folder every user may write into (as /tmp is), planted
# by that user (nobody) and pointing at a root-only file: root's library tool refuses to write
# through it, as the kernel's protected-symlinks rule would, and nothing changes; root's own link
# there is written through. Needs root, as the campaign that found it ran.
# Usage: untrusted_link_e2e.sh <quillmere-library> <JPEG file>
set -euo pipefail
tool=$1
picture=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
e2e_begin
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: planting another user's link needs root"
    exit 0
fi
chmod 755 "$work"
mkdir -m 700 "$work/vault"
printf 'victim' >"$work/vault/secret"
chmod 600 "$work/vault/secret"
mkdir "$work/shared"
chmod 1777 "$work/shared"
as_nobody() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$@"; }
as_nobody ln -s "$work/vault/secret" "$work/shared/out.cfl"
[ "$(stat -c %U "$work/shared/out.cfl")" = nobody ] || fail "the link is not nobody's"

status=0
"$tool" create "$work/shared/out.cfl" "$picture" >"$work/create.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "create through nobody's link reported success: $(cat "$work/create.log")"
[ "$(cat "$work/vault/secret")" = victim ] || fail "the root-only file was replaced"
[ -L "$work/shared/out.cfl" ] || fail "the link was replaced"
[ "$(ls -A "$work/shared")" = out.cfl ] || fail "something was left in the shared folder: $(ls -A "$work/shared")"

# Root's own link in the same folder is followed, as the kernel would.
ln -s "$work/vault/mine.cfl" "$work/shared/mine.cfl"
"$tool" create "$work/shared/mine.cfl" "$picture" >"$work/mine.log" 2>&1 ||
    fail "create through root's own link failed: $(cat "$work/mine.log")"
[ -s "$work/vault/mine.cfl" ] && [ -L "$work/shared/mine.cfl" ] ||
    fail "root's own link was not written through"
e2e_end
