/*
 * Keeps its own copy of a decoded picture and shrinks it lazily: SetPicture drops the shrunk
 * pixels, and the next paint makes them again for the size it finds, then reuses them until that
 * size changes.
 */
#include "slideshow/FittedPicture.h"

#include "data/ImageLibrary.h"
#include "data/layout/HackLayout.h"

#include <QPaintEvent>
#include <QPainter>

namespace quillmere {

QImage ShrunkTo(const QImage& bitmap, QSize size) {
    return bitmap.size() == size
               ? bitmap
               : bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

FittedPicture::FittedPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FittedPicture::SetPicture(const JpegImage* picture) {
    picture_.reset();
    if (picture && picture->HasBitmap() && picture->BitmapIsWhole())
        picture_.emplace(*picture);
    // The paint recognises the cached pixels by size alone, so a new picture that fits to the same
    // size would otherwise show the old one.
    fitted_ = QImage();
    update();
}

void FittedPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Undoes Qt's scaling: at ratio 2 a widget 100 wide is painted as 200 device pixels.
    painter.scale(1 / ratio, 1 / ratio);
    const int width = qRound(this->width() * ratio);
    const int height = qRound(this->height() * ratio);
    painter.fillRect(0, 0, width, height, Qt::black);
    if (!picture_)
        return;
    const PixelRect place = FittedPictureRect(width, height, picture_->Width(), picture_->Height());
    if (place.width <= 0 || place.height <= 0)
        return;
    if (fitted_.size() != QSize(place.width, place.height)) {
        const QImage& bitmap = picture_->Bitmap(ImageLibrary.lowColourScreen); // decoded: no work
        fitted_ = ShrunkTo(bitmap, QSize(place.width, place.height));
    }
    painter.drawImage(QPoint(place.left, place.top), fitted_);
}

} // namespace quillmere
