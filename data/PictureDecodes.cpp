/*
 * Runs picture decodes on a thread pool and brings each result back to the owner's thread by a
 * queued call. The map of jobs has no lock, so the public methods belong on that thread; the
 * worker shares just the Job, which its own shared pointer keeps alive. A job stays in the map
 * until Take or CancelAllBut removes it, and a result that arrives afterwards is dropped.
 */
#include "data/PictureDecodes.h"

#include "toolkit/JpegDecoder.h"

#include <exception>

namespace quillmere {

struct PictureDecodes::Job {
    JpegImage picture;
    PictureDecoder decode;
    std::atomic<bool> cancel = false;
    // Written by the worker before it posts the settled call, read on the owner's thread after.
    bool done = false;
    Outcome outcome;
};

PictureDecodes::PictureDecodes(int workers, QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(workers);
}

PictureDecodes::~PictureDecodes() {
    // The flags are raised before the wait; otherwise it would last until the running and queued
    // decodes had finished.
    CancelAllBut(-1);
    pool_.waitForDone();
}

void PictureDecodes::Request(std::int32_t position, const JpegImage& picture,
                             PictureDecoder decode) {
    if (jobs_.contains(position))
        return;
    auto job = std::make_shared<Job>();
    job->picture = picture;
    job->decode = std::move(decode);
    jobs_[position] = job;
    pool_.start([this, job, position] {
        Outcome outcome;
        try {
            outcome.pixels = job->decode(job->picture, job->cancel);
        } catch (const JpegDecodeCancelled&) {
            return; // nobody waits for it
        } catch (const std::exception& error) {
            outcome.error = error.what();
        }
        if (job->cancel)
            return;
        // Delivered by the owner's event loop; dropped there when the request was cancelled
        // meanwhile. `this` outlives the call: the destructor waits for the pool.
        QMetaObject::invokeMethod(
            this,
            [this, job, position, outcome = std::move(outcome)]() mutable {
                const auto found = jobs_.find(position);
                // The job is compared too, because the position may have been cancelled and
                // requested again: the old result must not settle the new request.
                if (found == jobs_.end() || found->second != job)
                    return;
                job->outcome = std::move(outcome);
                job->done = true;
                // Comes last because the callback may Take this position, which removes the job
                // from the map.
                if (OnSettled)
                    OnSettled(position);
            },
            Qt::QueuedConnection);
    });
}

bool PictureDecodes::Ready(std::int32_t position) const {
    const auto found = jobs_.find(position);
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
        // Erasing drops only the map's reference; the worker still holds the job and sees the flag
        // there.
        it->second->cancel = true;
        it = jobs_.erase(it);
    }
}

} // namespace quillmere
