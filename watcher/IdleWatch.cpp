#include "watcher/IdleWatch.h"

#include <algorithm>

namespace quillmere {

IdleWatch::IdleWatch(Milliseconds wait, Milliseconds now) : wait_(wait), rearmedAt_(now) {}

IdleWatch::Step IdleWatch::Check(Milliseconds now, Milliseconds idle) {
    if (showRunning_ || inhibited_ || locked_)
        return {};
    return Due(now, idle);
}

IdleWatch::Step IdleWatch::Due(Milliseconds now, Milliseconds idle) {
    const Milliseconds quietSince = std::max(now - idle, rearmedAt_);
    const Milliseconds due = quietSince + wait_;
    if (now >= due) {
        showRunning_ = true;
        showStartedAt_ = now;
        return {Action::StartShow, std::nullopt};
    }
    if (idlenessSignalled_ && now - idle >= rearmedAt_)
        return {};
    // Idleness grows no faster than the clock: nothing can be due before then.
    return {Action::None, due - now};
}

IdleWatch::Step IdleWatch::ShowEnded(Milliseconds now) {
    showRunning_ = false;
    rearmedAt_ = now;
    if (inhibited_ || locked_)
        return {};
    return {Action::None, wait_};
}

IdleWatch::Step IdleWatch::InhibitChanged(Milliseconds now, bool held) {
    const bool released = inhibited_ && !held;
    inhibited_ = held;
    if (showRunning_ || held)
        return {};
    if (released)
        rearmedAt_ = now;
    if (locked_)
        return {};
    // Look again at once: the idle source knows whether a stretch already runs.
    return {Action::None, Milliseconds(0)};
}

IdleWatch::Step IdleWatch::LockChanged(Milliseconds now, bool locked) {
    const bool unlocked = locked_ && !locked;
    const bool lockedNow = !locked_ && locked;
    locked_ = locked;
    if (locked)
        return showRunning_ && lockedNow ? Step{Action::EndShow, std::nullopt} : Step{};
    if (unlocked)
        rearmedAt_ = now;
    if (showRunning_ || inhibited_)
        return {};
    // As after an inhibit's release: the idle source knows whether a stretch already runs.
    return {Action::None, Milliseconds(0)};
}

IdleWatch::Step IdleWatch::Activity(Milliseconds now) {
    rearmedAt_ = now;
    if (showRunning_)
        return {Action::EndShow, std::nullopt};
    if (inhibited_ || locked_)
        return {};
    return {Action::None, wait_};
}

} // namespace quillmere
