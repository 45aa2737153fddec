/*
 * Decodes pictures on worker threads, with at most one current job per position, and keeps each
 * outcome until it is taken or cancelled. Request enters the job in jobs_, the lane runs the
 * decode, and the outcome comes back to the owner's thread, where OnSettled announces it. A
 * delivery whose job is no longer in jobs_ is dropped.
 */
#include "data/PictureDecodes.h"

#include "toolkit/jpeg/JpegDecoder.h"

#include <exception>

namespace quillmere {

struct PictureDecodes::Job {
    BackgroundJob<Outcome> work;
    // Set on the owner's thread when the outcome is delivered.
    bool done = false;
    Outcome outcome;
};

PictureDecodes::PictureDecodes(int workers, QObject* parent) : QObject(parent), lane_(workers) {}

PictureDecodes::~PictureDecodes() {
    // Library positions start at 0, so -1 matches none and every job is cancelled.
    CancelAllBut(-1);
}

void PictureDecodes::Request(std::int32_t position, const JpegImage& picture,
                             PictureDecoder decode) {
    // An outcome not yet taken also blocks a new request; Take or a cancel frees the position.
    if (jobs_.contains(position))
        return;
    auto job = std::make_shared<Job>();
    jobs_[position] = job;
    // The work captures its own copy of the picture, which shares the compressed bytes, so they
    // stay alive even if the image store is freed meanwhile.
    job->work = lane_.Start(
        this,
        [picture, decode = std::move(decode)](JobControl& control) {
            Outcome outcome;
            try {
                outcome.pixels = decode(picture, control.CancelFlag());
            } catch (const std::exception& error) {
                // A cancelled decode's error is never delivered.
                outcome.error = error.what();
            }
            return outcome;
        },
        // Weak: the job's delivery is held by what the request holds.
        [this, weak = std::weak_ptr<Job>(job), position](Outcome outcome) {
            // A request cancelled and asked again is another job.
            const std::shared_ptr<Job> held = weak.lock();
            const auto found = jobs_.find(position);
            if (!held || found == jobs_.end() || found->second != held)
                return;
            held->outcome = std::move(outcome);
            held->done = true;
            // Called last because the handler may call Take, which erases the map's entry; `held`
            // keeps the job alive until the handler returns.
            if (OnSettled)
                OnSettled(position);
        });
}

bool PictureDecodes::Ready(std::int32_t position) const {
    const auto found = jobs_.find(position);
    // A failed decode is ready too; its outcome carries the error text instead of pixels.
    return found != jobs_.end() && found->second->done;
}

std::optional<PictureDecodes::Outcome> PictureDecodes::Take(std::int32_t position) {
    const auto found = jobs_.find(position);
    if (found == jobs_.end() || !found->second->done)
        return std::nullopt;
    Outcome outcome = std::move(found->second->outcome);
    jobs_.erase(found);
    return outcome;
}

void PictureDecodes::CancelAllBut(std::int32_t keep) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->first == keep) {
            ++it;
            continue;
        }
        it->second->work.Cancel();
        it = jobs_.erase(it);
    }
}

} // namespace quillmere
