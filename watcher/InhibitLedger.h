#pragma once
// The inhibits that programs hold over the screen saver (films, calls, presentations): who took
// each, under which cookie. Pure logic; the bus side lives in the toolkit.
//
// Bounded: a program's application name and reason are kept to their first TextBytes bytes (cut
// at a character's start, so the kept text stays valid UTF-8), and one caller holds at most
// InhibitsPerCaller inhibits at once. A program that takes inhibits in a loop, or sends a
// reason of megabytes, cannot grow the watcher.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

class InhibitLedger {
public:
    static constexpr std::size_t TextBytes = 256;
    static constexpr std::size_t InhibitsPerCaller = 64;

    struct Inhibit {
        std::string caller;
        std::string application;
        std::string reason;
    };

    // Records an inhibit held by bus name `caller` and returns its cookie: never 0, and never one
    // that is held now. Nothing when `caller` already holds InhibitsPerCaller.
    std::optional<std::uint32_t> Take(const std::string& caller, std::string_view application,
                                      std::string_view reason);
    // Ends the inhibit `cookie` if `caller` took it; false otherwise (unknown cookie, or another
    // caller's: one program cannot end another's inhibit).
    bool Release(const std::string& caller, std::uint32_t cookie);
    // Ends every inhibit `caller` holds (it left the bus); returns how many.
    std::size_t ReleaseCaller(const std::string& caller);

    bool Held() const { return !held_.empty(); }
    bool Holds(const std::string& caller) const;
    // The inhibit under `cookie`, as kept; nullptr when none is held under it.
    const Inhibit* Find(std::uint32_t cookie) const;

private:
    std::size_t HeldBy(const std::string& caller) const;

    std::map<std::uint32_t, Inhibit> held_;
    std::uint32_t lastCookie_ = 0;
};

} // namespace quillmere
