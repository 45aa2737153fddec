/*
 * Runs one thumbnail request at a time through a PictureDecodes child and hands the outcome on as
 * a Made or Failed signal. Request cancels what is pending and queues the new work; when it
 * settles, Deliver collects the outcome, records it in kept_ or failed_, and only then emits.
 */
#include "dialog/ThumbnailMaker.h"

#include "dialog/Thumbnail.h"

namespace quillmere {

ThumbnailMaker::ThumbnailMaker(QObject* parent)
    : QObject(parent), decodes_(new PictureDecodes(1, this)) {
    // One picture at a time (above): a second decode in parallel would only double the memory.
    decodes_->OnSettled = [this](std::int32_t index) { Deliver(index); };
}

ThumbnailMaker::~ThumbnailMaker() = default;

QImage ThumbnailMaker::Kept(int index, QSize size) const {
    // The size has to match as well as the position, so a change of screen scaling leads to a
    // fresh thumbnail.
    for (const KeptThumbnail& kept : kept_)
        if (kept.index == index && kept.thumbnail.size() == size)
            return kept.thumbnail;
    return {};
}

void ThumbnailMaker::DropPending() {
    // No library position is -1, so no request is spared.
    decodes_->CancelAllBut(-1);
}

void ThumbnailMaker::Request(int index, const JpegImage& image, QSize size, bool paletteOutput) {
    DropPending();
    decodes_->Request(
        index, image,
        [size, paletteOutput](const JpegImage& picture, const std::atomic<bool>& cancel) {
            return MakeJpegThumbnail(picture.Bytes(), picture.Width(), picture.Height(),
                                     size.width(), size.height(), paletteOutput, &cancel);
        });
}

void ThumbnailMaker::Deliver(int index) {
    std::optional<PictureDecodes::Outcome> outcome = decodes_->Take(index);
    if (!outcome)
        return;
    if (outcome->error.empty()) {
        Keep(index, outcome->pixels);
        emit Made(index, outcome->pixels);
    } else {
        // The position stays in failed_ as long as this maker lives.
        failed_.insert(index);
        emit Failed(index, QString::fromStdString(outcome->error));
    }
}

void ThumbnailMaker::Keep(int index, const QImage& thumbnail) {
    // Removing the older entry first leaves one thumbnail per position, whatever its size; a
    // seventh position then pushes out the oldest.
    std::erase_if(kept_, [&](const KeptThumbnail& kept) { return kept.index == index; });
    kept_.push_front({index, thumbnail});
    if (kept_.size() > kKeptThumbnails)
        kept_.pop_back();
}

} // namespace quillmere
