/*
 * Reads one file on a worker thread and hands its bytes over at most once, to a caller naming the
 * same path. The worker reads without holding the lock, then publishes the result under it and
 * wakes the taker. The taker waits for that and checks the file's identity once more before it
 * accepts the bytes.
 */
#include "data/LibraryReadAhead.h"

#include "toolkit/FileIO.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace quillmere {

namespace {

struct ReadAhead {
    std::mutex lock;
    std::condition_variable progress;
    bool started = false;
    bool readDone = false; // `file` and `identity` are final
    bool fileTaken = false;
    std::string path;
    std::shared_ptr<const std::vector<std::uint8_t>> file;
    std::optional<FileIdentity> identity;
    std::thread worker;

    ~ReadAhead() {
        // Destroying a std::thread that is still joinable ends the program, and the worker uses
        // the members of this object until it returns.
        if (worker.joinable())
            worker.join();
    }

    void Run(const std::function<void()>& afterRead) {
        // The identity before and after the read: a file that changed meanwhile is not handed out.
        const std::optional<FileIdentity> before = IdentifyFile(path);
        std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
        const std::optional<FileIdentity> after = IdentifyFile(path);
        std::shared_ptr<const std::vector<std::uint8_t>> read;
        if (bytes && before && before == after)
            read = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
        if (afterRead)
            afterRead();
        {
            const std::lock_guard guard(lock);
            file = std::move(read);
            identity = after;
            readDone = true;
        }
        progress.notify_all();
    }
};

ReadAhead& State() {
    static ReadAhead state;
    return state;
}

} // namespace

void StartLibraryReadAhead(const std::string& libraryPath, std::function<void()> afterRead) {
    ReadAhead& state = State();
    const std::lock_guard guard(state.lock);
    if (state.started)
        return;
    state.started = true;
    state.path = libraryPath;
    // The path is set before the thread exists and not changed later, so the worker can read it
    // without the lock.
    state.worker =
        std::thread([&state, afterRead = std::move(afterRead)] { state.Run(afterRead); });
}

std::shared_ptr<const std::vector<std::uint8_t>> TakeLibraryReadAhead(const std::string& path) {
    ReadAhead& state = State();
    std::unique_lock guard(state.lock);
    // A call with another path returns without marking the file as taken, so the right path can
    // still take it later.
    if (!state.started || state.fileTaken || state.path != path)
        return nullptr;
    state.progress.wait(guard, [&state] { return state.readDone; });
    state.fileTaken = true;
    // Not kept here: a file that is not handed out must not stay in memory beside the store's.
    std::shared_ptr<const std::vector<std::uint8_t>> file = std::move(state.file);
    // Catches a file that was changed between the end of the worker's read and this call.
    if (!file || IdentifyFile(path) != state.identity)
        return nullptr;
    return file;
}

} // namespace quillmere
