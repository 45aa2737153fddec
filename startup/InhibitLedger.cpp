/*
 * Keeps the held inhibits in one map keyed by cookie, so ending one by cookie is a lookup, while
 * questions about a caller walk the whole map. An entry stays until its own caller releases it or
 * ReleaseCaller drops that caller's entries.
 */
#include "startup/InhibitLedger.h"

#include <algorithm>

namespace quillmere {

// From 4294967295 the count wraps to 0, skips it and gives 1, or 2 if 1 is still held.
std::uint32_t InhibitLedger::Take(const std::string& caller, const std::string& application,
                                  const std::string& reason) {
    // The cookies count up and wrap; the count skips 0 and any cookie still held.
    do
        ++lastCookie_;
    while (lastCookie_ == 0 || held_.contains(lastCookie_));
    // The loop has ruled out a held key, so this insertion cannot collide.
    held_.emplace(lastCookie_, Inhibit{caller, application, reason});
    return lastCookie_;
}

bool InhibitLedger::Release(const std::string& caller, std::uint32_t cookie) {
    const auto found = held_.find(cookie);
    if (found == held_.end() || found->second.caller != caller)
        return false;
    held_.erase(found);
    return true;
}

std::size_t InhibitLedger::ReleaseCaller(const std::string& caller) {
    return std::erase_if(held_, [&](const auto& entry) { return entry.second.caller == caller; });
}

bool InhibitLedger::Holds(const std::string& caller) const {
    return std::any_of(held_.begin(), held_.end(),
                       [&](const auto& entry) { return entry.second.caller == caller; });
}

} // namespace quillmere
