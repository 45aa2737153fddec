#!/usr/bin/env bash
# Static analysis of the tree's shell scripts: shellcheck, with the settings in .shellcheckrc, over
# every tracked *.sh file and every tracked file that starts with a shell's #! line; any finding
# (of any severity) fails. scripts/tidy.sh runs it.
# Usage: shellcheck.sh [REGEX]   only the scripts whose path matches REGEX
set -euo pipefail
cd "$(dirname "$0")/.."
command -v shellcheck >/dev/null || { echo "shellcheck.sh: shellcheck is missing" >&2; exit 1; }

scripts=()
while IFS= read -r path; do
    [ -f "$path" ] || continue
    if [[ $path == *.sh ]] || head -n1 "$path" | grep -qE '^#! *(/usr/bin/env +|/usr)?/?(bin/)?(ba|da)?sh\b'; then
        [[ -z ${1:-} || $path =~ $1 ]] && scripts+=("$path")
    fi
done < <(git ls-files)
[ ${#scripts[@]} -gt 0 ] || { echo "shellcheck.sh: no shell scripts" >&2; exit 1; }

# gcc's format: one line per finding, file:line:column, as the compilers' findings read.
if ! findings=$(shellcheck --format=gcc --severity=style "${scripts[@]}"); then
    echo "$findings" >&2
    echo "shellcheck: $(grep -c . <<<"$findings") finding(s) in ${#scripts[@]} scripts" >&2
    exit 1
fi
