#pragma once
// The slideshow window's picture area (`Image1`): one decoded library picture drawn centred at its
// own size, one image pixel to one device pixel, clipped to the area, black wherever the picture
// does not reach. It never decodes: the show engine hands it pictures whose pixels are ready, often
// only the part of the picture that shows (JpegImage::Place); the part is drawn where it lies in
// the centred picture, and wherever the area shows picture pixels that the part does not hold
// (the area grew since the decode), the area is black until the engine hands it new pixels.
#include "data/JpegImage.h"

#include <QWidget>
#include <functional>
#include <optional>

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
    std::optional<JpegImage> picture_;
    QSize toldSize_;
};

} // namespace quillmere
