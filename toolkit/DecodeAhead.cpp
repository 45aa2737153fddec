/*
 * One heap-held Job carries the request to the worker and the image back; a null `job` means idle.
 * Start fills the inputs before the thread exists, and Take joins before reading `result`, so the
 * image needs no lock. `done` lets Finished poll without blocking.
 */
#include "toolkit/DecodeAhead.h"

#include "toolkit/JpegDecoder.h"

#include <atomic>
#include <exception>
#include <thread>

namespace quillmere {

struct DecodeAhead::Job {
    std::span<const std::uint8_t> bytes;
    bool paletteOutput = false;
    QImage result;                  // written by the worker, read after join
    std::atomic<bool> done = false; // the worker has written `result`
    std::thread worker;

    // Resetting `job` waits here; destroying a std::thread that is still joinable would end the
    // program.
    ~Job() {
        if (worker.joinable())
            worker.join();
    }
};

DecodeAhead::DecodeAhead() = default;

DecodeAhead::~DecodeAhead() = default;

void DecodeAhead::Start(std::span<const std::uint8_t> bytes, bool paletteOutput) {
    Drop();
    auto next = std::make_unique<Job>();
    next->bytes = bytes;
    next->paletteOutput = paletteOutput;
    // Moving the unique_ptr leaves the Job where it is, so this address stays valid for the
    // worker.
    Job* raw = next.get();
    next->worker = std::thread([raw] {
        try {
            raw->result = DecodeJpeg(raw->bytes, raw->paletteOutput);
        } catch (const std::exception&) {
            // Nothing is handed over; the error comes from the caller's own decode, in its turn.
            raw->result = QImage();
        }
        raw->done.store(true, std::memory_order_release);
    });
    job = std::move(next);
}

QImage DecodeAhead::Take(std::span<const std::uint8_t> bytes, bool paletteOutput) {
    if (!job)
        return {};
    const bool same = job->bytes.data() == bytes.data() && job->bytes.size() == bytes.size() &&
                      job->paletteOutput == paletteOutput;
    // Joined even on a mismatch; the destructor then finds nothing left to join.
    job->worker.join();
    QImage result = same ? std::move(job->result) : QImage();
    job.reset();
    return result;
}

void DecodeAhead::Drop() {
    job.reset();
}

bool DecodeAhead::Pending() const {
    return job != nullptr;
}

bool DecodeAhead::Finished() const {
    return !job || job->done.load(std::memory_order_acquire);
}

} // namespace quillmere
