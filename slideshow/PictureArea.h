#pragma once
// The slideshow window's picture area (`Image1`): one decoded library picture drawn centred at its
// own size, one image pixel to one device pixel, clipped to the area, black wherever the picture
// does not reach. It never decodes: the show engine hands it pictures whose pixels are ready, often
// only the part of the picture that shows (JpegImage::Place); the part is drawn where it lies in
// the centred picture, and wherever the area shows picture pixels that the part does not hold
// (the area grew since the decode), the area is black until the engine hands it new pixels.
//
// Two options beyond that, both off unless set (ShowOptions): fitting, where each picture comes
// whole (at full size or reduced) and one larger than the area is shrunk smoothly to fit it,
// centred, while a smaller one stays at its own size; and a cross-fade of a set length from the
// picture on show to the next, painted at the display's refresh rate by a timer of the UI thread,
// which so goes on handling input between frames.
#include "data/JpegImage.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>

class QPainter;
class QTimer;

namespace quillmere {

class PictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PictureArea(QWidget* parent = nullptr);

    // Replaces the picture (the previous one is released at once) with a copy of `picture`, whose
    // pixels must be decoded (HasBitmap) at full size, whole or in part; null, a picture without
    // pixels or one decoded reduced shows black.
    void SetPicture(const JpegImage* picture);
    void ClearPicture() { SetPicture(nullptr); }

    // Fitting on or off (for the pictures from the next SetPicture on). With it on, SetPicture
    // takes pictures whose pixels are the whole picture (BitmapIsWhole) at any reduction.
    void SetFitLarger(bool fit) { fitLarger_ = fit; }
    // The cross-fade's length in milliseconds (0 cuts, as without it). A fade starts when a shown
    // area that had a picture gets another library picture (or black); the same picture decoded
    // again for a new size is no change. A change during a fade fades from what is on screen then.
    void SetFadeMs(int milliseconds) { fadeMs_ = std::max(0, milliseconds); }
    bool Fading() const { return !fadeFrom_.isNull(); }

    bool HasPicture() const { return picture_.has_value(); }
    // The area's size in device pixels, the unit of its drawing.
    QSize DeviceSize() const;
    const JpegImage* Picture() const { return picture_ ? &*picture_ : nullptr; }

    // Input handlers of the window that owns the area: a button press (any button) and every
    // movement over the area (the area tracks the mouse without a button held).
    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnMouseMove;
    // Called when the area paints at a device size other than the last one it told (a change of
    // the device-pixel ratio moves no edge and brings no resize event).
    std::function<void(QSize devicePixels)> OnDeviceSizeChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool Accepts(const JpegImage& picture) const;
    void StartFade();
    void FadeTick();
    // What the area shows: the picture (fitted or centred) on black, and over it during a fade the
    // frame it fades from, more transparent as the fade goes on.
    void PaintFrame(QPainter& painter, const QRect& dirty);
    void PaintPicture(QPainter& painter, const QRect& dirty);

    std::optional<JpegImage> picture_;
    QSize toldSize_;
    bool fitLarger_ = false;
    int fadeMs_ = 0;
    QImage fitted_;   // the shrunk pixels, for the size they were made for
    QImage fadeFrom_; // the frame a fade starts from, in device pixels; null between fades
    QElapsedTimer fadeClock_;
    QTimer* fadeTimer_ = nullptr;
};

} // namespace quillmere
