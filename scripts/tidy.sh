#!/usr/bin/env bash
# Static analysis: shellcheck over the shell scripts (scripts/shellcheck.sh), then clang-tidy with
# the checks in .clang-tidy (the static analyzer's among them) and clazy's Qt checks over the
# project's own sources and tests, each file once (not the moc and uic files the build generates);
# any finding of any of them fails.
# Reuses the build folder scripts/build.sh makes (its compile commands and generated headers), so
# it runs after a build (scripts/test.sh runs it right after the strict build).
# Usage: tidy.sh [REGEX]   only the files whose path matches REGEX
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${QUILLMERE_TIDY_BUILD:-build}

status=0
bash scripts/shellcheck.sh "${1:-}" || status=1

# The sources include the headers the build generates (ui_*.h, *.moc): the build comes first.
[ -f "$build/CMakeCache.txt" ] || bash scripts/build.sh
# The benchmarks are built only when named, yet read here: the one whose source includes a header
# the build generates (the Wayland probe's protocol header) is built for it.
if grep -qw wayland_first_pixel_probe <<<"$(cmake --build "$build" --target help)"; then
    cmake --build "$build" --target wayland_first_pixel_probe >/dev/null
fi
# A build folder made by scripts/build.sh has its compile commands already: it is left as it is,
# so that tidy can run beside tests that use the same folder.
[ -f "$build/compile_commands.json" ] ||
    cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

# The project's files only, each once (a test helper compiled into several tests is read once),
# and those of REGEX alone when one is given. In a unity build (the test command's) a generated
# file includes several of the project's files and is read for them: Qt's headers are then
# parsed and walked once per group of files rather than once per file, which is most of the time.
# The static analyzer, though, looks for paths only through the functions of the file it is
# given, not through those of the files it includes: it reads each of the project's files on its
# own (tidy/analyzer/), with its group's compile command.
# A unity build's generated files, by their path.
unity_file='/Unity/unity_[0-9]+_cxx\.cxx'
mkdir -p "$build/tidy/analyzer"
python3 - "$root" "$build/compile_commands.json" "$build/tidy/compile_commands.json" "${1:-}" \
    "$unity_file" "$build/tidy/analyzer/compile_commands.json" <<'PY'
import json, re, sys
root, source, target, pattern, unity_file, each_target = sys.argv[1:7]
wanted = re.compile(pattern) if pattern else None
def own(path):  # a file of the tree, not one a build made
    return path.startswith(root + "/") and not path[len(root) + 1:].startswith("build")
kept, seen, each, each_seen = [], set(), [], set()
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
    for own_source in sources:
        if own_source in each_seen or (wanted and not wanted.search(own_source)):
            continue
        each_seen.add(own_source)
        each.append(dict(entry, file=own_source, command=entry["command"].replace(path, own_source)))
if not kept:
    sys.exit("tidy.sh: no source files in the compile database")
json.dump(kept, open(target, "w"), indent=1)
json.dump(each, open(each_target, "w"), indent=1)
PY

command -v run-clang-tidy >/dev/null || { echo "tidy.sh: run-clang-tidy is missing" >&2; exit 1; }
# The strict build's link-time optimisation flags are GCC's; clang only needs to ignore them.
# The settings are given outright: clang-tidy looks for them beside the file it reads, which for
# a unity build's generated files is the build folder, wherever that lies.
log=$build/tidy/findings.txt
# First the groups without the analyzer's checks, then each file with the analyzer's alone (the
# families of .clang-tidy other than clang-analyzer-* turned off; its analyzer exceptions hold).
# The analyzer runs in its shallow mode: a test file's paths through the test macros cost four
# times its parse in the deep mode and about half of it in the shallow one.
config=$(cat .clang-tidy)
{
    run-clang-tidy -j"$(nproc)" -quiet -p "$build/tidy" -extra-arg=-Wno-ignored-optimization-argument \
        -config="$config" -checks='-clang-analyzer-*' 2>&1
    run-clang-tidy -j"$(nproc)" -quiet -p "$build/tidy/analyzer" \
        -extra-arg=-Wno-ignored-optimization-argument -config="$config" \
        -checks='-bugprone-*,-performance-*,-readability-*' \
        -extra-arg=-Xclang -extra-arg=-analyzer-config -extra-arg=-Xclang -extra-arg=mode=shallow 2>&1
} | sed 's/\x1b\[[0-9;]*m//g' | grep -v '^clang-tidy' >"$log" || true
# A unity build's generated files include the project's .cpp files by design: the check that
# flags such includes is not a finding there.
findings=$(grep -E '^/.*: (error|warning): ' "$log" |
    grep -Ev "$unity_file:.*\[bugprone-suspicious-include" | sort -u || true)
if [ -n "$findings" ] || grep -q '^Error while processing' "$log"; then
    grep -v ' warnings\? generated\.$\|^Suppressed \|^Use -header-filter\|^$' "$log" >&2 || true
    echo "clang-tidy: $(grep -c . <<<"$findings") finding(s); see $log" >&2
    status=1
fi

# clazy's Qt checks (levels 0 and 1: the ones without false alarms to speak of) over the same
# groups, one group a core; the compile commands' -Werror makes each finding an error. Left out, one
# reason each:
#   non-pod-global-static: load-time cost of a global with a constructor; the tests' TEST() and
#     INSTANTIATE_TEST_SUITE_P register themselves through such globals, and the program's two
#     (the messages held before the application starts, the form that input is passed to) are
#     wanted from load to exit.
# A line of a file excludes one check with `// clazy:exclude=CHECK`, its reason beside it.
command -v clazy-standalone >/dev/null || { echo "tidy.sh: clazy-standalone is missing" >&2; exit 1; }
clazy_log=$build/tidy/clazy.txt
python3 -c 'import json, sys; print("\n".join(e["file"] for e in json.load(open(sys.argv[1]))))' \
    "$build/tidy/compile_commands.json" |
    xargs -P"$(nproc)" -n4 clazy-standalone -p "$build/tidy" -checks=level0,level1,no-non-pod-global-static \
        -extra-arg=-Wno-ignored-optimization-argument -ignore-dirs="^$(cd "$build" && pwd)/|^/usr/" \
        >"$clazy_log" 2>&1 || true
clazy_findings=$(grep -E '^/.*: (error|warning): ' "$clazy_log" | sort -u || true)
if [ -n "$clazy_findings" ] || grep -q '^Error while processing' "$clazy_log"; then
    grep -v ' errors\? generated\.$\|^$' "$clazy_log" >&2 || true
    echo "clazy: $(grep -c . <<<"$clazy_findings") finding(s); see $clazy_log" >&2
    status=1
fi
exit $status
