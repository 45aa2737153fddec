#include "data/LibraryReadAhead.h"

#include "toolkit/FileIO.h"
#include "toolkit/JpegDecoder.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

namespace quillmere {

namespace {

struct ReadAhead {
    std::mutex lock;
    std::condition_variable progress;
    bool started = false;
    bool readDone = false;   // `file` and `identity` are final
    bool chosen = false;     // `entry` is final
    bool decodeDone = false; // `picture` is final
    bool fileTaken = false;
    bool fileHandedOut = false; // the store holds `file`: entry addresses stay unique
    bool pictureTaken = false;
    bool pictureDropped = false; // nobody will take `picture`: it is not kept
    std::atomic<bool> cancel = false;
    std::string path;
    std::shared_ptr<const std::vector<std::uint8_t>> file;
    std::optional<FileIdentity> identity;
    std::span<const std::uint8_t> entry;
    QImage picture;
    std::thread worker;

    ~ReadAhead() {
        cancel = true; // the process is ending: its picture is of no use
        if (worker.joinable())
            worker.join();
    }

    // Called with `lock` held.
    void DropPicture() {
        pictureTaken = true;
        pictureDropped = true;
        cancel = true;
        picture = QImage();
    }

    void Publish(const auto& change) {
        {
            const std::lock_guard guard(lock);
            change();
        }
        progress.notify_all();
    }

    void Run(const FirstPictureChooser& choose) {
        // The identity before and after the read: a file that changed meanwhile is not handed out.
        const std::optional<FileIdentity> before = IdentifyFile(path);
        std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
        const std::optional<FileIdentity> after = IdentifyFile(path);
        std::shared_ptr<const std::vector<std::uint8_t>> read;
        if (bytes && before && before == after)
            read = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
        Publish([&] {
            file = read;
            identity = after;
            readDone = true;
        });

        std::span<const std::uint8_t> chosenEntry;
        try {
            if (read) {
                const LibraryParse parse = ParseLibrary(*read);
                if (const auto* layout = std::get_if<LibraryLayout>(&parse)) {
                    const std::int32_t position = choose(*layout);
                    if (position >= 0 &&
                        static_cast<std::size_t>(position) < layout->entries.size()) {
                        const LibraryEntry& e = layout->entries[static_cast<std::size_t>(position)];
                        chosenEntry =
                            std::span<const std::uint8_t>(*read).subspan(e.offset, e.length);
                    }
                }
            }
        } catch (const std::exception&) {
            chosenEntry = {};
        }
        Publish([&] {
            entry = chosenEntry;
            chosen = true;
        });

        QImage decoded;
        if (!chosenEntry.empty()) {
            try {
                decoded = DecodeJpeg(chosenEntry, false, &cancel);
            } catch (const std::exception&) {
                decoded = QImage(); // its error comes from the caller's own decode, if any
            }
        }
        Publish([&] {
            if (!pictureDropped)
                picture = std::move(decoded);
            decodeDone = true;
        });
    }
};

ReadAhead& State() {
    static ReadAhead state;
    return state;
}

} // namespace

void StartLibraryReadAhead(const std::string& libraryPath, FirstPictureChooser choose) {
    ReadAhead& state = State();
    const std::lock_guard guard(state.lock);
    if (state.started)
        return;
    state.started = true;
    state.path = libraryPath;
    state.worker = std::thread([&state, choose = std::move(choose)] { state.Run(choose); });
}

std::shared_ptr<const std::vector<std::uint8_t>> TakeLibraryReadAhead(const std::string& path) {
    ReadAhead& state = State();
    std::unique_lock guard(state.lock);
    if (!state.started || state.fileTaken || state.path != path)
        return nullptr;
    state.progress.wait(guard, [&state] { return state.readDone; });
    state.fileTaken = true;
    // Not kept here: a file that is not handed out must not stay in memory beside the store's.
    std::shared_ptr<const std::vector<std::uint8_t>> file = std::move(state.file);
    if (!file || IdentifyFile(path) != state.identity)
        return nullptr;
    state.fileHandedOut = true;
    return file;
}

QImage TakePictureDecodedAhead(std::span<const std::uint8_t> bytes, bool paletteOutput) {
    ReadAhead& state = State();
    std::unique_lock guard(state.lock);
    if (!state.started || state.pictureTaken)
        return {};
    state.pictureTaken = true;
    state.progress.wait(guard, [&state] { return state.chosen; });
    if (paletteOutput || !state.fileHandedOut || state.entry.empty() ||
        state.entry.data() != bytes.data() || state.entry.size() != bytes.size()) {
        state.DropPicture(); // of no use to anyone now: neither finished nor kept
        return {};
    }
    state.progress.wait(guard, [&state] { return state.decodeDone; });
    return std::move(state.picture);
}

void DropPictureDecodedAhead() {
    ReadAhead& state = State();
    const std::lock_guard guard(state.lock);
    if (state.started)
        state.DropPicture();
}

bool HoldsPictureDecodedAhead() {
    ReadAhead& state = State();
    const std::lock_guard guard(state.lock);
    return state.started && !state.pictureDropped && !state.pictureTaken &&
           (!state.decodeDone || !state.picture.isNull());
}

} // namespace quillmere
