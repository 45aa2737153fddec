#include "watcher/InhibitLedger.h"

#include <algorithm>

namespace quillmere {

namespace {

// The first TextBytes bytes of `text`, less a character cut in two.
std::string Bounded(std::string_view text) {
    if (text.size() <= InhibitLedger::TextBytes)
        return std::string(text);
    std::size_t end = InhibitLedger::TextBytes;
    // A continuation byte (10xxxxxx) at the cut belongs to the character before it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

} // namespace

std::optional<std::uint32_t> InhibitLedger::Take(const std::string& caller,
                                                 std::string_view application,
                                                 std::string_view reason) {
    if (HeldBy(caller) >= InhibitsPerCaller)
        return std::nullopt;
    // The cookies count up and wrap; the count skips 0 and any cookie still held.
    do
        ++lastCookie_;
    while (lastCookie_ == 0 || held_.contains(lastCookie_));
    held_.emplace(lastCookie_, Inhibit{caller, Bounded(application), Bounded(reason)});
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
    return HeldBy(caller) > 0;
}

const InhibitLedger::Inhibit* InhibitLedger::Find(std::uint32_t cookie) const {
    const auto found = held_.find(cookie);
    return found == held_.end() ? nullptr : &found->second;
}

std::size_t InhibitLedger::HeldBy(const std::string& caller) const {
    return static_cast<std::size_t>(
        std::count_if(held_.begin(), held_.end(),
                      [&](const auto& entry) { return entry.second.caller == caller; }));
}

} // namespace quillmere
