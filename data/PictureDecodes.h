#pragma once
// Decodes of library pictures on worker threads, keyed by library position: the one service through
// which the slideshow (the picture due and the one after it) and the settings dialog (thumbnails)
// have pictures decoded. The UI thread never waits for one: it asks, goes on, and hears of each
// decode's end through OnSettled, called later from its own event loop.
//
// The decodes are jobs of a lane of their own (BackgroundWork.h): OnSettled comes under its
// delivery rules, so never inside another OnSettled of the same thread, and never after this object
// is gone.
//
// Each request keeps its own copy of the picture (sharing the library's bytes), so freeing the
// library while a decode runs is safe. A cancelled or forgotten request stops its decode within a
// row of macroblocks and its result is never delivered. The destructor cancels every request and
// waits only for the decodes to notice (milliseconds), never for a decode to finish; at the
// application object's end the same holds for decodes of an object not yet destroyed.
#include "data/JpegImage.h"
#include "toolkit/process/BackgroundWork.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quillmere {

// What a request decodes: called on a worker with the picture and the request's cancel flag, which
// it passes on to the decoder. Returns the pixels; throws on failure (JpegDecodeCancelled when
// cancelled).
using PictureDecoder =
    std::function<QImage(const JpegImage& picture, const std::atomic<bool>& cancel)>;

class PictureDecodes : public QObject {
public:
    // The outcome of a decode that has ended: its pixels, or the message of its error.
    struct Outcome {
        QImage pixels;
        std::string error; // empty when the decode succeeded
    };

    // At most `workers` decodes run at once; more requests wait for a worker.
    explicit PictureDecodes(int workers, QObject* parent = nullptr);
    ~PictureDecodes() override;

    // Starts decoding `picture` for `position` with `decode`, unless a request for that position is
    // already running or has ended and not been taken. A decode that does not look at its cancel
    // flag still runs to its end when cancelled (holding its worker), but is never delivered.
    void Request(std::int32_t position, const JpegImage& picture, PictureDecoder decode);
    bool Requested(std::int32_t position) const { return jobs_.contains(position); }
    // The request's decode has ended and its outcome waits for Take.
    bool Ready(std::int32_t position) const;
    // The outcome of the request for `position` when its decode has ended; the request is then
    // consumed. Nothing (and the request stays) while it runs or when there is none.
    std::optional<Outcome> Take(std::int32_t position);
    // Cancels and forgets every request but the one for `keep` (-1 keeps none).
    void CancelAllBut(std::int32_t keep);

    // Called on the owner's thread, from its event loop, when the decode for a position still
    // requested has ended; Take then gives its outcome.
    std::function<void(std::int32_t position)> OnSettled;

private:
    struct Job;
    std::map<std::int32_t, std::shared_ptr<Job>> jobs_;
    BackgroundLane lane_; // last: destroyed (waiting for its workers) first
};

} // namespace quillmere
