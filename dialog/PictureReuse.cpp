/*
 * Decides for each photo file whether its fitted stream can be taken from the old library. The
 * path and the file's present state lead through the index to a stream key, and the key to a
 * position in the library; a miss at either step means the picture has to be fitted again. Reuse
 * also notes the state it saw, from which IndexAfter makes the index for the new library, so it
 * has to run for the files first.
 */
#include "dialog/PictureReuse.h"

#include "toolkit/files/FileIO.h"
#include "toolkit/files/UserFolders.h"

namespace quillmere {

namespace {

std::optional<SourceState> StateNow(const std::string& path) {
    const auto identity = IdentifyFile(path);
    if (!identity)
        return std::nullopt;
    return SourceState{identity->size, identity->modified};
}

} // namespace

std::string FittedPictureIndexPath() {
    return UserDataHome() + "/quillmere/fitted-pictures";
}

FittedPictureIndex ReadFittedPictureIndex() {
    // A missing or damaged index only costs time: with an empty one no stream is found and every
    // picture is fitted again.
    const auto bytes = ReadWholeFile(FittedPictureIndexPath());
    if (!bytes)
        return {};
    return ParseFittedPictureIndex(
               std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
        .value_or(FittedPictureIndex{});
}

int WriteFittedPictureIndex(const FittedPictureIndex& index) {
    const std::string path = FittedPictureIndexPath();
    // The path up to its last '/', here the "quillmere" folder, has to exist before the file can
    // be written.
    if (const int error = MakeUserFolders(path.substr(0, path.rfind('/'))); error != 0)
        return error;
    const std::string text = FormatFittedPictureIndex(index);
    return TryWriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

PictureReuse::PictureReuse(std::vector<JpegImage> library, std::vector<bool> ticked,
                           FittedPictureIndex index, QSize area)
    : library_(std::move(library)), index_(std::move(index)), area_(area) {
    // Another area's streams would be the wrong size: none of them is reused.
    if (index_.areaWidth != area.width() || index_.areaHeight != area.height())
        index_.sources.clear();
    for (std::size_t i = 0; i < library_.size(); ++i) {
        const StreamKey key = StreamKeyOf(library_[i].Bytes());
        // For two equal streams emplace keeps the first position, which serves as well since the
        // bytes are the same. The key counts as ticked if either of them is.
        byStream_.emplace(key, i);
        if (i < ticked.size() && ticked[i])
            tickedStreams_.insert(key);
    }
}

std::optional<StreamKey> PictureReuse::KnownStream(const std::string& path, SourceState now) const {
    const auto found = index_.sources.find(path);
    // Any difference in size or modification time makes the file count as changed.
    if (found == index_.sources.end() || found->second.state != now)
        return std::nullopt;
    return found->second.stream;
}

std::optional<std::vector<std::uint8_t>> PictureReuse::Reuse(const std::string& path) {
    // Taken before the file is read, so that a change made while it is fitted shows as a change
    // next time.
    const auto now = StateNow(path);
    // A file whose state cannot be read is not recorded either, so IndexAfter leaves it out.
    if (!now)
        return std::nullopt;
    // Held to the end, as both seen_ and reused_ change below.
    const std::lock_guard lock(mutex_);
    seen_[path] = *now;
    const auto stream = KnownStream(path, *now);
    const auto position = stream ? byStream_.find(*stream) : byStream_.end();
    if (position == byStream_.end())
        return std::nullopt;
    ++reused_;
    const auto bytes = library_[position->second].Bytes();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool PictureReuse::Ticked(const std::string& path) {
    // Takes no lock: it reads only what the constructor filled in and nothing changes later.
    const auto now = StateNow(path);
    const auto stream = now ? KnownStream(path, *now) : std::nullopt;
    return stream && tickedStreams_.contains(*stream);
}

std::size_t PictureReuse::Reused() const {
    const std::lock_guard lock(mutex_);
    return reused_;
}

FittedPictureIndex
PictureReuse::IndexAfter(const std::vector<std::string>& sources,
                         const std::vector<std::vector<std::uint8_t>>& entries) const {
    FittedPictureIndex after;
    after.areaWidth = area_.width();
    after.areaHeight = area_.height();
    const std::lock_guard lock(mutex_);
    // Source and entry belong together by position; whatever one list has beyond the other is left
    // out.
    for (std::size_t i = 0; i < sources.size() && i < entries.size(); ++i)
        if (const auto seen = seen_.find(sources[i]); seen != seen_.end())
            after.sources[sources[i]] = {seen->second, StreamKeyOf(entries[i])};
    return after;
}

} // namespace quillmere
