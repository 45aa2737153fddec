#pragma once
// Files written into a folder all together or not at all: each goes first into a hidden staging
// folder inside the target, and only when every one is written are they moved to their names.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillmere {

class StagedFolder {
public:
    // Creates `folder` (and its missing parents) when needed, and the staging folder inside it.
    // On failure nothing is left behind and `problem` says why.
    explicit StagedFolder(const std::filesystem::path& target);
    // Without a successful Commit, removes what it staged and the folders it created, so the
    // target is as it was.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    // Why the folder could not be prepared; nothing when it is ready.
    const std::optional<std::string>& Problem() const { return problem; }

    // Writes `bytes` as the staged file `name` (a plain file name). False when it cannot be
    // written.
    bool Stage(const std::string& name, std::span<const std::uint8_t> bytes);

    // Moves every staged file to its name in the folder, replacing a regular file of that name (its
    // permission bits are kept). Refuses before moving anything when a name is taken by something
    // else than a regular file; when a move fails, the moves already done are undone and the
    // replaced files put back. Returns the problem, or nothing on success.
    std::optional<std::string> Commit();

private:
    std::filesystem::path folder;
    std::filesystem::path staging;
    std::vector<std::filesystem::path> createdFolders; // deepest first
    std::vector<std::string> staged;
    std::optional<std::string> problem;
    bool committed = false;

    void RemoveCreatedFolders();
};

} // namespace quillmere
