#pragma once
// The slideshow window's picture area (`Image1`): one decoded library picture drawn centred at its
// own size, one image pixel to one device pixel, clipped to the area, black wherever the picture
// does not reach. It never decodes: the show engine hands it pictures whose pixels are ready.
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
    // pixels must be decoded (HasBitmap); null, or a picture without pixels, shows black.
    void SetPicture(const JpegImage* picture);
    void ClearPicture() { SetPicture(nullptr); }

    bool HasPicture() const { return picture_.has_value(); }
    const JpegImage* Picture() const { return picture_ ? &*picture_ : nullptr; }

    // Input handlers of the window that owns the area: a button press (any button) and every
    // movement over the area (the area tracks the mouse without a button held).
    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::optional<JpegImage> picture_;
};

} // namespace quillmere
