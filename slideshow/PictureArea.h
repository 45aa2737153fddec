#pragma once
// The slideshow window's picture area (`Image1`): one library picture drawn centred at its own
// size, one image pixel to one device pixel, clipped to the area, black wherever the picture does
// not reach.
#include "data/JpegImage.h"
#include "toolkit/DecodeAhead.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace quillmere {

class PictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PictureArea(QWidget* parent = nullptr);

    // Replaces the picture (the previous one is released at once). The new picture is decoded when
    // the area next paints, once: a picture that fails to decode is drawn black until the next
    // SetPicture, and its error reaches the application's error report once, after the paint.
    // A picture whose pixels were decoded ahead (PrepareNext) takes them instead of decoding.
    void SetPicture(const JpegImage& picture);
    void ClearPicture();

    // Names the picture that will most likely come next. Once the current picture has been painted,
    // its pixels are decoded on a worker thread, and the SetPicture of that picture takes them. A
    // picture already decoded is not decoded again; a decode that fails hands nothing over, so its
    // error still comes from the paint after its own SetPicture. At most two decoded pictures are
    // held: the one on show and the next.
    void PrepareNext(const JpegImage& next);
    // The decode of the next picture has been started and has not ended (for tests and benchmarks).
    bool DecodingAhead() const { return ahead_.Pending() && !ahead_.Finished(); }
    bool HasDecodedAhead() const { return ahead_.Pending() && ahead_.Finished(); }
    bool HasPicture() const { return picture_.has_value(); }
    const JpegImage* Picture() const { return picture_ ? &*picture_ : nullptr; }
    bool DecodeFailed() const { return decodeFailed_; }

    // Input handlers of the window that owns the area: a button press (any button) and every
    // movement over the area (the area tracks the mouse without a button held).
    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The decoded pixels, or null when there is no picture or it failed to decode.
    const QImage* DecodedPicture();

    void StartDecodeAhead();

    std::optional<JpegImage> picture_;
    bool decodeFailed_ = false;
    std::optional<JpegImage> next_; // keeps the bytes that `ahead_` reads alive
    bool nextStarted_ = false;
    DecodeAhead ahead_; // declared after next_: destroyed (and its worker joined) first
};

} // namespace quillmere
