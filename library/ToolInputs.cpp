/*
 * Turns command arguments into a flat, ordered list of files and a list of what was skipped, with
 * reasons. Argument sorts out each argument, and Folder and Entry then call each other down the
 * tree, depth first. One Collector serves all arguments, so a folder already searched under one
 * argument adds nothing under a later one, while a file named twice is listed twice.
 */
#include "library/ToolInputs.h"

#include "library/NaturalOrder.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/files/FolderHandle.h"

#include <algorithm>
#include <set>
#include <utility>

namespace quillmere {

namespace {

using FolderIdentity = std::pair<std::uint64_t, std::uint64_t>; // device, inode

// Device and inode together name a folder whatever path or link led to it, which comparing paths
// could not do.
FolderIdentity IdentityOf(const NodeStatus& status) {
    return {status.device, status.inode};
}

class Collector {
public:
    CollectedInputs result;

    void Argument(const std::string& argument) {
        const NodeStatus status = ProbePath(argument);
        if (status.kind == NodeKind::File) {
            result.files.push_back({argument, status.modified});
        } else if (status.kind != NodeKind::Folder) {
            Skip(argument, NodeKindReason(status));
        } else {
            auto opened = FolderHandle::Open(argument);
            if (const int* error = std::get_if<int>(&opened))
                Skip(argument, "cannot read the folder (" + SystemErrorText(*error) + ")");
            else
                Folder(std::get<FolderHandle>(opened), argument, 0);
        }
    }

private:
    std::set<FolderIdentity> searched;
    std::vector<FolderIdentity> within; // the folders being searched, outermost first

    void Skip(const std::string& path, std::string reason) {
        result.skipped.push_back({path, std::move(reason)});
    }

    void Folder(const FolderHandle& folder, const std::string& path, int depth) {
        const FolderIdentity identity = IdentityOf(folder.Status());
        // Must come before the `searched` test: a folder still being searched is in both
        // collections, and the other order would drop the loop without naming it.
        if (std::find(within.begin(), within.end(), identity) != within.end()) {
            Skip(path, "a link back to a folder it lies in (a loop), searched once");
            return;
        }
        if (!searched.insert(identity).second)
            return;
        auto listed = folder.Entries();
        if (const int* error = std::get_if<int>(&listed)) {
            Skip(path, "cannot read the folder (" + SystemErrorText(*error) + ")");
            return;
        }
        auto& entries = std::get<std::vector<FolderEntry>>(listed);
        // Only names found inside a folder are filtered; an argument that itself starts with a dot
        // is still searched.
        std::erase_if(entries,
                      [](const FolderEntry& entry) { return entry.name.starts_with('.'); });
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return NaturalLess(a.name, b.name); });
        within.push_back(identity);
        const std::string prefix = path.ends_with('/') ? path : path + "/";
        for (const FolderEntry& entry : entries)
            Entry(folder, entry, prefix + entry.name, depth + 1);
        within.pop_back();
    }

    void Entry(const FolderHandle& folder, const FolderEntry& entry, const std::string& path,
               int depth) {
        if (entry.status.kind == NodeKind::File) {
            result.files.push_back({path, entry.status.modified});
            return;
        }
        if (entry.status.kind != NodeKind::Folder) {
            Skip(path, NodeKindReason(entry.status));
            return;
        }
        // An argument's own entries have depth 1, so folders at depth 255 are the last searched.
        // One refused here is not put in `searched` and can still be searched when a shorter way
        // leads to it.
        if (depth >= kMaxFolderDepth) {
            Skip(path, "a folder " + std::to_string(depth) +
                           " levels down, deeper than the search goes (" +
                           std::to_string(kMaxFolderDepth) + " levels)");
            return;
        }
        auto opened = folder.OpenChild(entry.name);
        if (const int* error = std::get_if<int>(&opened))
            Skip(path, "cannot read the folder (" + SystemErrorText(*error) + ")");
        else
            Folder(std::get<FolderHandle>(opened), path, depth);
    }
};

} // namespace

CollectedInputs CollectInputs(const std::vector<std::string>& arguments) {
    Collector collector;
    for (const std::string& argument : arguments)
        collector.Argument(argument);
    // A member is not moved implicitly on return; without the move both lists would be copied.
    return std::move(collector.result);
}

} // namespace quillmere
