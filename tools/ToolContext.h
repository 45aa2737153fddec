#pragma once
// What every command of quillmere-library writes to: results on `out`, problems and progress on
// `err`. Progress appears only when `showProgress` is set (a terminal).
#include <ostream>
#include <string>

namespace quillmere {

struct ToolContext {
    std::ostream& out;
    std::ostream& err;
    bool showProgress = false;

    // "quillmere-library: " + text, on `err`.
    void Problem(const std::string& text) const;
};

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;
inline constexpr int kExitUsage = 2;

// Counts work done on one terminal line, overwritten in place; silent unless enabled.
class Progress {
public:
    Progress(const ToolContext& toolContext, std::string what, std::size_t count);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Step(std::size_t done);

private:
    const ToolContext& context;
    std::string label;
    std::size_t total;
    bool shown = false;
};

} // namespace quillmere
