# shellcheck shell=bash
# Shared frame of the benchmarks that run "/s": source after tests/xvfb-lib.sh, then call
# bench_begin <quillmere>. It starts a private Xvfb unless DISPLAY is set (then a runtime folder of
# its own), sets $work (a new temporary folder, removed at exit with the server) and copies the
# program to $work/app/quillmere.
bench_begin() {
    if [ -z "${DISPLAY:-}" ]; then
        start_xvfb
    else
        export XDG_RUNTIME_DIR
        XDG_RUNTIME_DIR=$(mktemp -d)
        chmod 700 "$XDG_RUNTIME_DIR"
    fi
    work=$(mktemp -d)
    trap '[ -n "${XVFB_PID:-}" ] && stop_xvfb; rm -rf "$work"' EXIT
    mkdir -p "$work/app"
    cp "$1" "$work/app/quillmere"
}
