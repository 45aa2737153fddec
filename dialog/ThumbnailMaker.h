#pragma once
// Thumbnails of library images made on a worker thread (through PictureDecodes), so that the dialog
// answers its user while a large picture decodes, and the last few kept so that going back to an
// image is instant.
//
// Memory: the maker holds at most kKeptThumbnails thumbnails and, while one is being made, that
// one picture's reduced decode on the worker; never a full-size decode that it has finished with.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <deque>
#include <set>

#include "data/JpegImage.h"
#include "data/PictureDecodes.h"

namespace quillmere {

class ThumbnailMaker : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kKeptThumbnails = 6;

    explicit ThumbnailMaker(QObject* parent = nullptr);
    // Waits for a thumbnail still being made and drops it.
    ~ThumbnailMaker() override;

    // The kept thumbnail of library position `index` at `size` (device pixels), or a null image.
    QImage Kept(int index, QSize size) const;
    // Whether the thumbnail of `index` failed for a request that was the latest when it ended (so
    // its Failed was emitted).
    bool HasFailed(int index) const { return failed_.count(index) != 0; }

    // Starts making the thumbnail of `image` (library position `index`) at `size`; the image's
    // compressed bytes are shared for the time it takes, so the library may be freed meanwhile.
    // Earlier requests are dropped. Made or Failed follows on the UI thread for the latest request
    // only.
    void Request(int index, const JpegImage& image, QSize size, bool paletteOutput);

    // No Made or Failed for any request made so far; a request not started yet is dropped.
    void DropPending();

signals:
    void Made(int index, const QImage& thumbnail);
    // `message` is the error's text ("JPEG error #N").
    void Failed(int index, const QString& message);

private:
    struct KeptThumbnail {
        int index;
        QImage thumbnail;
    };
    void Deliver(int index);
    void Keep(int index, const QImage& thumbnail);

    PictureDecodes* decodes_;        // a child: its destruction stops what it runs
    std::deque<KeptThumbnail> kept_; // newest first
    std::set<int> failed_;
};

} // namespace quillmere
