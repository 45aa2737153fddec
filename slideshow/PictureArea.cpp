#include "slideshow/PictureArea.h"

#include "data/ImageLibrary.h"
#include "slideshow/PictureLayout.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cstdint>

namespace quillmere {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here, black or picture: Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PictureArea::SetPicture(const JpegImage* picture) {
    picture_.reset();
    if (picture && picture->HasBitmap() && picture->Place().denominator == 1)
        picture_.emplace(*picture);
    update();
}

QSize PictureArea::DeviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return {qRound(width() * ratio), qRound(height() * ratio)};
}

void PictureArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // One image pixel to one device pixel whatever the device-pixel ratio: paint in device pixels.
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const QRect dirty =
        QRectF(QRectF(event->rect()).topLeft() * ratio, QRectF(event->rect()).size() * ratio)
            .toAlignedRect();
    const QSize area = DeviceSize();
    if (area != toldSize_) {
        toldSize_ = area;
        if (OnDeviceSizeChange)
            OnDeviceSizeChange(area);
    }
    if (!picture_) {
        painter.fillRect(dirty, Qt::black);
        return;
    }
    const QImage* bitmap = &picture_->Bitmap(ImageLibrary.lowColourScreen); // decoded: no work
    const PixelPoint corner =
        CentredPictureCorner(area.width(), area.height(), picture_->Width(), picture_->Height());
    const BitmapPlace place = picture_->Place();
    // Where the decoded part lies on the area, and of that what the area shows.
    const QRect placed(corner.x + place.left, corner.y + place.top, bitmap->width(),
                       bitmap->height());
    const QRect shown = placed.intersected(QRect(QPoint(0, 0), area));
    for (const QRect& band : QRegion(dirty).subtracted(shown))
        painter.fillRect(band, Qt::black);
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), *bitmap, shown.translated(-placed.topLeft()));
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
