#include "slideshow/PictureArea.h"

#include "data/ImageLibrary.h"
#include "slideshow/PictureLayout.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace quillmere {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here, black or picture: Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PictureArea::SetPicture(const JpegImage* picture) {
    picture_.reset();
    if (picture && picture->HasBitmap())
        picture_.emplace(*picture);
    update();
}

void PictureArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // One image pixel to one device pixel whatever the device-pixel ratio: paint in device pixels.
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const QRect dirty =
        QRectF(QRectF(event->rect()).topLeft() * ratio, QRectF(event->rect()).size() * ratio)
            .toAlignedRect();
    if (!picture_) {
        painter.fillRect(dirty, Qt::black);
        return;
    }
    const QImage* bitmap = &picture_->Bitmap(ImageLibrary.lowColourScreen); // decoded: no work
    const PixelPoint corner = CentredPictureCorner(
        qRound(width() * ratio), qRound(height() * ratio), bitmap->width(), bitmap->height());
    const QRect placed(corner.x, corner.y, bitmap->width(), bitmap->height());
    const QRegion around = QRegion(dirty).subtracted(placed);
    for (const QRect& band : around)
        painter.fillRect(band, Qt::black);
    // The widget's clip keeps the picture inside the area; only the visible part is blended.
    painter.drawImage(placed.topLeft(), *bitmap);
}

void PictureArea::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event->button());
    event->accept();
}

void PictureArea::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        OnMouseMove();
    event->accept();
}

} // namespace quillmere
