#pragma once
// One JPEG decode that runs on a worker thread while the UI thread goes on, so that a picture that
// is about to be shown is ready when its turn comes.
//
// The result is handed over only to the thread that owns the object, and only for exactly the
// request that was started (the same bytes in the same memory, the same output). A decode that
// fails gives nothing: the caller then decodes on its own and meets the error at its own time, so
// an error is never seen earlier than without this object. The worker touches no program state: it
// reads only the given bytes and makes only the decoded image (in recycled pixel memory).
#include <QImage>
#include <cstdint>
#include <memory>
#include <span>

namespace quillmere {

class DecodeAhead {
public:
    DecodeAhead();
    // Waits for a decode that still runs and drops it.
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Starts DecodeJpeg(bytes, paletteOutput) on a worker thread. An earlier request is dropped
    // first (waiting for it when it still runs). The caller keeps `bytes` alive and unchanged until
    // the request is taken or dropped.
    void Start(std::span<const std::uint8_t> bytes, bool paletteOutput);

    // When the request started last is for these bytes (same address and length) and this output,
    // waits for it to end and returns its pixels; otherwise, or when its decode failed, a null
    // image. The request is consumed either way.
    QImage Take(std::span<const std::uint8_t> bytes, bool paletteOutput);

    // Waits for a running decode and forgets the request.
    void Drop();

    // A request has been started and not taken or dropped.
    bool Pending() const;
    // The request's decode has ended (or there is none): Take would not wait.
    bool Finished() const;

private:
    struct Job;
    std::unique_ptr<Job> job;
};

} // namespace quillmere
