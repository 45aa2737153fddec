#!/usr/bin/env bash
# Static analysis: clang-tidy with the checks in .clang-tidy over the project's own sources and
# tests, each file once (not the moc and uic files the build generates); any finding fails.
# Reuses the build folder scripts/build.sh makes (its compile commands and generated headers), so
# it runs after a build (scripts/test.sh runs it right after the strict build).
# Usage: tidy.sh [REGEX]   only the files whose path matches REGEX
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${QUILLMERE_TIDY_BUILD:-build}

# The sources include the headers the build generates (ui_*.h, *.moc): the build comes first.
[ -f "$build/CMakeCache.txt" ] || bash scripts/build.sh
# A build folder made by scripts/build.sh has its compile commands already: it is left as it is,
# so that tidy can run beside tests that use the same folder.
[ -f "$build/compile_commands.json" ] ||
    cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

# The project's files only, each once (a test helper compiled into several tests is read once),
# and those of REGEX alone when one is given. In a unity build (the test command's) a generated
# file includes several of the project's files and is read for them: Qt's headers are then
# parsed and walked once per group of files rather than once per file, which is most of the time.
# A unity build's generated files, by their path.
unity_file='/Unity/unity_[0-9]+_cxx\.cxx'
mkdir -p "$build/tidy"
python3 - "$root" "$build/compile_commands.json" "$build/tidy/compile_commands.json" "${1:-}" \
    "$unity_file" <<'PY'
import json, re, sys
root, source, target, pattern, unity_file = sys.argv[1:6]
wanted = re.compile(pattern) if pattern else None
def own(path):  # a file of the tree, not one a build made
    return path.startswith(root + "/") and not path[len(root) + 1:].startswith("build")
kept, seen = [], set()
for entry in json.load(open(source)):
    path = entry["file"]
    sources = [path]
    if re.search(unity_file + "$", path):
        sources = re.findall(r'^#include "(.*)"$', open(path).read(), re.M)
    sources = [s for s in sources if own(s)]
    if not sources or path in seen or (wanted and not any(wanted.search(s) for s in sources)):
        continue
    seen.add(path)
    kept.append(entry)
if not kept:
    sys.exit("tidy.sh: no source files in the compile database")
json.dump(kept, open(target, "w"), indent=1)
PY

command -v run-clang-tidy >/dev/null || { echo "tidy.sh: run-clang-tidy is missing" >&2; exit 1; }
# The strict build's link-time optimisation flags are GCC's; clang only needs to ignore them.
# The settings are given outright: clang-tidy looks for them beside the file it reads, which for
# a unity build's generated files is the build folder, wherever that lies.
log=$build/tidy/findings.txt
status=0
run-clang-tidy -j2 -quiet -p "$build/tidy" -extra-arg=-Wno-ignored-optimization-argument \
    -config="$(cat .clang-tidy)" \
    2>&1 | sed 's/\x1b\[[0-9;]*m//g' | grep -v '^clang-tidy' >"$log" || true
# A unity build's generated files include the project's .cpp files by design: the check that
# flags such includes is not a finding there.
findings=$(grep -E '^/.*: (error|warning): ' "$log" |
    grep -Ev "$unity_file:.*\[bugprone-suspicious-include" | sort -u || true)
if [ -n "$findings" ] || grep -q '^Error while processing' "$log"; then
    grep -v ' warnings\? generated\.$\|^Suppressed \|^Use -header-filter\|^$' "$log" >&2 || true
    echo "clang-tidy: $(grep -c . <<<"$findings") finding(s); see $log" >&2
    status=1
fi
exit $status
