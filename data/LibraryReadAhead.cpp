/*
 * Reads the library file once on a worker and hands the bytes to the first take that names the
 * same path. Start and take share one process-wide state under a mutex. The file's identity
 * travels with the bytes, and the take compares it with the file as it is now; on a mismatch it
 * gives null, and the library load reads the file itself.
 */
#include "data/LibraryReadAhead.h"

#include "data/LibraryReadAheadReader.h"
#include "toolkit/process/BackgroundWork.h"

#include <mutex>

namespace quillmere {

namespace {

struct ReadAhead {
    std::mutex lock;
    bool started = false;
    bool taken = false;
    std::string path;
    std::function<LibraryFileRead(const std::string&)> reader;
    BackgroundJob<LibraryFileRead> read;
};

ReadAhead& State() {
    static ReadAhead state;
    return state;
}

} // namespace

LibraryFileRead ReadLibraryFileSteadily(const std::string& path) {
    // The identity before and after the read: a file that changed meanwhile is not handed out.
    const std::optional<FileIdentity> before = IdentifyFile(path);
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    LibraryFileRead read;
    read.identity = IdentifyFile(path);
    // Two failed identifications would compare equal, so `before` is also tested on its own; bytes
    // are therefore never set without an identity.
    if (bytes && before && before == read.identity)
        read.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    return read;
}

void UseLibraryReadAheadReader(std::function<LibraryFileRead(const std::string& path)> reader) {
    ReadAhead& state = State();
    const std::lock_guard guard(state.lock);
    state.reader = std::move(reader);
}

void StartLibraryReadAhead(const std::string& libraryPath) {
    ReadAhead& state = State();
    const std::lock_guard guard(state.lock);
    if (state.started)
        return;
    state.started = true;
    state.path = libraryPath;
    std::function<LibraryFileRead(const std::string&)> reader = state.reader;
    if (!reader)
        reader = ReadLibraryFileSteadily;
    state.read = ProgramLane().Start(
        [reader = std::move(reader), path = libraryPath](JobControl&) { return reader(path); });
}

std::shared_ptr<const std::vector<std::uint8_t>> TakeLibraryReadAhead(const std::string& path) {
    ReadAhead& state = State();
    // Held through the wait below, so a reader on the worker must not call anything that takes
    // this lock, or both would wait forever.
    const std::lock_guard guard(state.lock);
    if (!state.started || state.taken || state.path != path)
        return nullptr;
    // A take that ends in null from here on still uses up the read; one for another path returned
    // above and leaves it available.
    state.taken = true;
    // Not kept here: a file that is not handed out must not stay in memory beside the store's.
    std::optional<LibraryFileRead> read = state.read.Wait();
    if (!read || !read->bytes || IdentifyFile(path) != read->identity)
        return nullptr;
    return std::move(read->bytes);
}

} // namespace quillmere
