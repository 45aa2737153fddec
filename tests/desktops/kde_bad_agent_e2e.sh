#!/usr/bin/env bash
# The idle watcher on the real KWin (its screen locker owns org.freedesktop.ScreenSaver, so the
# watcher reads the inhibits from the policy agent) with a broken policy agent in PowerDevil's
# place: one that never answers, one that answers garbage, each signalling a change five times a
# second. Neither holds back the show's start nor its end, nor ends the watcher: each stretch
# brings the show within the wait and a margin, and a key ends it.
# Usage: kde_bad_agent_e2e.sh <quillmere> <kde_fake_input>
set -euo pipefail
program=$1
KDE_FAKE_INPUT=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb-lib.sh"
source "$here/kde-lib.sh"
kde_e2e_begin
before_cleanup() {
    [ "$failures" -eq 0 ] || { echo "watcher:"; cat "$work/watcher.log"; } 2>/dev/null
    stop_kwin
}

# The red picture, 1000 s interval, no clock; any key ends the show.
red_show_app "$program" "$KDE_USER"
cp "$here/kde_bad_policy_agent.py" "$work/bad_agent.py"

wait=4   # the watcher's DURATION, in seconds
margin=5 # how late after it the show may come on a busy machine
press_key() { kde_key; }
show_appeared() { :; }
nudge() { kde_input nudge; kde_input_sync; }

for mode in silent garbage; do
    (as_kde_user /usr/bin/python3 "$work/bad_agent.py" "$mode") >"$work/agent.out" 2>&1 &
    agent=$!
    pids+=("$agent")
    wait_until 30 logged ready "$work/agent.out" || fail "$mode: the agent did not start"
    start_input nudge
    (as_kde_user "$app/quillmere" --idle-after "${wait}s") >"$work/watcher.log" 2>&1 &
    watcher=$!
    pids+=("$watcher")
    wait_until 30 logged "power policy agent" "$work/watcher.log" ||
        fail "$mode: the watcher does not read the policy agent: $(cat "$work/watcher.log")"
    stop_input
    expect_show_after "$(now)" "$mode agent, first stretch"
    end_show_with_key "$mode agent, first show"
    expect_show_after "$(now)" "$mode agent, second stretch"
    end_show_with_key "$mode agent, second show"
    kill -0 "$watcher" 2>/dev/null || fail "$mode: the watcher ended"
    kill "$watcher" "$agent"
    wait_for_exit "$watcher" 30 || fail "$mode: the watcher did not end on SIGTERM"
done
e2e_end
