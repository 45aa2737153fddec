#include "dialog/ThumbnailMaker.h"

#include "dialog/Thumbnail.h"

#include <exception>

namespace quillmere {

ThumbnailMaker::ThumbnailMaker(QObject* parent) : QObject(parent) {
    // One picture at a time: a second decode in parallel would only double the memory.
    worker_.setMaxThreadCount(1);
}

ThumbnailMaker::~ThumbnailMaker() {
    worker_.clear();
    // After this no job can post to this object; posted results die with it.
    worker_.waitForDone();
}

QImage ThumbnailMaker::Kept(int index, QSize size) const {
    for (const KeptThumbnail& kept : kept_)
        if (kept.index == index && kept.thumbnail.size() == size)
            return kept.thumbnail;
    return {};
}

void ThumbnailMaker::DropPending() {
    ++generation_;
    worker_.clear();
}

void ThumbnailMaker::Request(int index, const JpegImage& image, QSize size, bool paletteOutput) {
    DropPending();
    const unsigned generation = generation_;
    worker_.start([this, generation, index, image, size, paletteOutput] {
        QImage thumbnail;
        QString error;
        try {
            thumbnail = MakeJpegThumbnail(image.Bytes(), image.Width(), image.Height(),
                                          size.width(), size.height(), paletteOutput);
        } catch (const std::exception& failure) {
            error = QString::fromStdString(failure.what());
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, index, thumbnail, error] {
                Deliver(generation, index, thumbnail, error);
            },
            Qt::QueuedConnection);
    });
}

void ThumbnailMaker::Deliver(unsigned generation, int index, const QImage& thumbnail,
                             const QString& error) {
    if (error.isEmpty())
        Keep(index, thumbnail);
    if (generation != generation_)
        return;
    if (error.isEmpty()) {
        emit Made(index, thumbnail);
    } else {
        failed_.insert(index);
        emit Failed(index, error);
    }
}

void ThumbnailMaker::Keep(int index, const QImage& thumbnail) {
    std::erase_if(kept_, [&](const KeptThumbnail& kept) { return kept.index == index; });
    kept_.push_front({index, thumbnail});
    if (kept_.size() > kKeptThumbnails)
        kept_.pop_back();
}

} // namespace quillmere
