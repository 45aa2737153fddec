/*
 * Turns command-line arguments into a flat, ordered list of files with their modification times.
 * One Collector serves all arguments, so its set of searched folders spans the whole call. Folders
 * are walked depth first, and failures are recorded beside the files while the walk goes on.
 */
#include "tools/ToolInputs.h"

#include "tools/NaturalOrder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>

namespace quillmere {

namespace fs = std::filesystem;

namespace {

// Gives 0 when the time cannot be read; the file stays in the list.
std::int64_t ModifiedNanoseconds(const fs::path& path) {
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    if (error)
        return 0;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

class Collector {
public:
    CollectedInputs result;

    void Argument(const std::string& argument) {
        std::error_code error;
        const auto status = fs::status(argument, error);
        if (fs::is_directory(status))
            Folder(argument);
        else if (fs::exists(status))
            result.files.push_back({argument, ModifiedNanoseconds(argument)});
        else
            result.skipped.push_back({argument, "no such file or folder"});
    }

private:
    std::set<fs::path> searched;

    void Folder(const fs::path& folder) {
        std::error_code error;
        const fs::path identity = fs::canonical(folder, error);
        // The canonical path is the same through every link, so this also stops a link that points
        // back to a parent from recursing forever.
        if (!error && !searched.insert(identity).second)
            return;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->path().filename().string().starts_with('.'))
                continue;
            entries.push_back(*it);
        }
        // A listing that fails halfway is dropped whole, so no files from a partly read folder are
        // added.
        if (error) {
            result.skipped.push_back(
                {folder.string(), "cannot read the folder (" + error.message() + ")"});
            return;
        }
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return NaturalLess(a.path().filename().string(), b.path().filename().string());
        });
        for (const fs::directory_entry& entry : entries) {
            std::error_code kindError;
            // Follows links, so a linked folder is searched too; entries that are neither folder
            // nor regular file are left out silently.
            if (entry.is_directory(kindError))
                Folder(entry.path());
            else if (entry.is_regular_file(kindError))
                result.files.push_back({entry.path().string(), ModifiedNanoseconds(entry.path())});
        }
    }
};

} // namespace

CollectedInputs CollectInputs(const std::vector<std::string>& arguments) {
    Collector collector;
    for (const std::string& argument : arguments)
        collector.Argument(argument);
    // A member is not moved implicitly on return, so without the explicit move both lists would be
    // copied.
    return std::move(collector.result);
}

} // namespace quillmere
