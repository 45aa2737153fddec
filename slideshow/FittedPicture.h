#pragma once
// A whole library picture shrunk smoothly to fit the widget (never enlarged), centred on black;
// what a hack shows in a host's small preview pane. Laid out in device pixels. The fitted size
// comes from the picture's full size, whatever reduction its pixels were decoded at.
#include "data/JpegImage.h"

#include <QImage>
#include <QWidget>
#include <optional>

namespace quillmere {

// `bitmap` shrunk smoothly to `size` (itself when it has that size already).
QImage ShrunkTo(const QImage& bitmap, QSize size);

class FittedPicture : public QWidget {
    Q_OBJECT
public:
    explicit FittedPicture(QWidget* parent = nullptr);

    // Replaces the picture with a copy of `picture`, whose pixels must be decoded (HasBitmap), at
    // full size or reduced (JpegImage::Place); it is shrunk when the widget next paints. Null, a
    // picture without pixels or pixels of only a part of the picture show black.
    void SetPicture(const JpegImage* picture);
    void ClearPicture() { SetPicture(nullptr); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<JpegImage> picture_;
    QImage fitted_; // the shrunk pixels for the size they were made for
};

} // namespace quillmere
