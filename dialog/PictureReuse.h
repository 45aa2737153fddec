#pragma once
// What a library build of the settings dialog takes from the library it replaces: the streams of
// pictures whose files are unchanged since they were fitted (so that only what changed is fitted
// again), and which of them the user ticked (kept first when the folders hold more than a library
// does). Both are told through the fitted-picture index (FittedPictureIndex.h), a file of its own
// in the user's data folder.
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/JpegImage.h"
#include "dialog/FittedPictureIndex.h"

namespace quillmere {

// <UserDataHome()>/quillmere/fitted-pictures.
std::string FittedPictureIndexPath();
// The index in that file; an empty one when it is missing, unreadable or damaged.
FittedPictureIndex ReadFittedPictureIndex();
// Writes it atomically, making the folder when needed; 0, or the errno value of what failed.
int WriteFittedPictureIndex(const FittedPictureIndex& index);

class PictureReuse {
public:
    // `library`: the pictures of the library the build replaces (sharing its bytes, so it may be
    // freed meanwhile), `ticked` one flag for each; `index`: as read. Streams are reused only for
    // `area`, the picture area of the build.
    PictureReuse(std::vector<JpegImage> library, std::vector<bool> ticked, FittedPictureIndex index,
                 QSize area);

    // For BuildRequest::reuse (any thread): the stream the file at `path` became when it was
    // fitted for this area in the size and modification time it has now, when the library holds
    // that stream. The file's state is recorded for IndexAfter either way.
    std::optional<std::vector<std::uint8_t>> Reuse(const std::string& path);
    // For BuildRequest::keepFirst: whether the file at `path`, unchanged, became a ticked picture.
    bool Ticked(const std::string& path);

    // How many streams Reuse gave.
    std::size_t Reused() const;
    // The index for the built library: its entry `i` made from `sources[i]` in the state Reuse
    // recorded (entries from files it never saw are left out).
    FittedPictureIndex IndexAfter(const std::vector<std::string>& sources,
                                  const std::vector<std::vector<std::uint8_t>>& entries) const;

private:
    std::vector<JpegImage> library_;
    FittedPictureIndex index_;
    QSize area_;
    std::map<StreamKey, std::size_t> byStream_; // library position of each stream
    std::set<StreamKey> tickedStreams_;
    mutable std::mutex mutex_; // guards seen_ and reused_
    std::map<std::string, SourceState> seen_;
    std::size_t reused_ = 0;

    // The library's stream for the file at `path` as the index knows it, if it is unchanged.
    std::optional<StreamKey> KnownStream(const std::string& path, SourceState now) const;
};

} // namespace quillmere
