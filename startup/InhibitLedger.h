#pragma once
// The inhibits that programs hold over the screen saver (films, calls, presentations): who took
// each, under which cookie. Pure logic; the bus side lives in the toolkit.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace quillmere {

class InhibitLedger {
public:
    // Records an inhibit held by bus name `caller` and returns its cookie: never 0, and never one
    // that is held now.
    std::uint32_t Take(const std::string& caller, const std::string& application,
                       const std::string& reason);
    // Ends the inhibit `cookie` if `caller` took it; false otherwise (unknown cookie, or another
    // caller's: one program cannot end another's inhibit).
    bool Release(const std::string& caller, std::uint32_t cookie);
    // Ends every inhibit `caller` holds (it left the bus); returns how many.
    std::size_t ReleaseCaller(const std::string& caller);

    bool Held() const { return !held_.empty(); }
    bool Holds(const std::string& caller) const;

private:
    struct Inhibit {
        std::string caller;
        std::string application;
        std::string reason;
    };
    std::map<std::uint32_t, Inhibit> held_;
    std::uint32_t lastCookie_ = 0;
};

} // namespace quillmere
