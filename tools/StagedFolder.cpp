/*
 * Writes a group of files so that they appear in a folder together. The constructor creates the
 * folder and a hidden staging folder in it, Stage writes each file there, and Commit renames them
 * into place one by one, undoing the finished renames when one fails. Replaced files wait in the
 * staging folder until the destructor deletes it. A constructor failure stays in `problem`, which
 * makes Stage and Commit refuse.
 */
#include "tools/StagedFolder.h"

#include "toolkit/files/FileIO.h"

#include <random>
#include <system_error>

namespace quillmere {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
    // Looks at the link itself, so a dangling symbolic link counts as taken.
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// A name in `folder` that nothing has, made ours by creating it.
std::optional<fs::path> MakeStagingFolder(const fs::path& folder) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            folder / (".quillmere-extract-" + std::to_string(random() % 1'000'000'000));
        std::error_code error;
        if (fs::create_directory(candidate, error))
            return candidate;
        // False without an error means a directory of that name is already there, so another
        // number is tried.
        if (error)
            return std::nullopt;
    }
    return std::nullopt;
}

// One staged file moved to its name, and where the file it replaced waits.
struct Move {
    fs::path target;
    std::optional<fs::path> replaced;
};

void Undo(const std::vector<Move>& moves) {
    // Last move first; errors are ignored so that the remaining moves are still undone.
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        std::error_code error;
        fs::remove(move->target, error);
        if (move->replaced)
            fs::rename(*move->replaced, move->target, error);
    }
}

} // namespace

StagedFolder::StagedFolder(const fs::path& target) : folder(target.lexically_normal()) {
    // A trailing slash leaves an empty last part: "out/" becomes "out" here.
    if (!folder.has_filename())
        folder = folder.parent_path();
    // Must run before anything is created: for a/b/c with only a present it records a/b/c, then
    // a/b.
    for (fs::path p = folder; !p.empty() && !Exists(p); p = p.parent_path()) {
        createdFolders.push_back(p);
        if (p == p.parent_path())
            break;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) {
        problem = "cannot create the folder";
        RemoveCreatedFolders();
        return;
    }
    if (auto made = MakeStagingFolder(folder)) {
        staging = *made;
    } else {
        problem = "cannot write into the folder";
        RemoveCreatedFolders();
    }
}

StagedFolder::~StagedFolder() {
    std::error_code error;
    // The staging folder goes first, because RemoveCreatedFolders deletes only empty folders.
    if (!staging.empty())
        fs::remove_all(staging, error);
    if (!committed)
        RemoveCreatedFolders();
}

bool StagedFolder::Stage(const std::string& name, std::span<const std::uint8_t> bytes) {
    // After a failed constructor `staging` is empty, and the bare name would land in the current
    // directory.
    if (problem || !WriteFileAtomically((staging / name).string(), bytes))
        return false;
    staged.push_back(name);
    return true;
}

std::optional<std::string> StagedFolder::Commit() {
    if (problem)
        return problem;
    std::error_code error;
    for (const std::string& name : staged)
        if (fs::is_directory(fs::symlink_status(folder / name, error)))
            return (folder / name).string() + " is a folder";
    std::vector<Move> moves;
    for (const std::string& name : staged) {
        Move move{folder / name, std::nullopt};
        const fs::path source = staging / name;
        if (Exists(move.target)) {
            const fs::path kept = staging / (".replaced-" + name);
            // The new file takes the old one's permission bits while still staged, so it never
            // shows up under its name without them.
            const auto permissions = fs::status(move.target, error).permissions();
            if (!error)
                fs::permissions(source, permissions, error);
            if (!error)
                fs::rename(move.target, kept, error);
            if (error) {
                Undo(moves);
                return move.target.string() + " cannot be replaced (" + error.message() + ")";
            }
            move.replaced = kept;
        }
        fs::rename(source, move.target, error);
        if (error) {
            // This move is not in `moves` yet, so Undo would miss its replaced file.
            if (move.replaced)
                fs::rename(*move.replaced, move.target, error);
            Undo(moves);
            return move.target.string() + " cannot be written";
        }
        moves.push_back(move);
    }
    committed = true;
    return std::nullopt;
}

void StagedFolder::RemoveCreatedFolders() {
    // Only empty folders go: whatever someone else put there meanwhile stays.
    for (const fs::path& created : createdFolders) {
        std::error_code error;
        fs::remove(created, error);
    }
}

} // namespace quillmere
