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
    const std::int32_t areaWidth = qRound(width() * ratio);
    const std::int32_t areaHeight = qRound(height() * ratio);
    const PixelPoint corner =
        CentredPictureCorner(areaWidth, areaHeight, bitmap->width(), bitmap->height());
    const QRect placed(corner.x, corner.y, bitmap->width(), bitmap->height());
    const QRegion around = QRegion(dirty).subtracted(placed);
    for (const QRect& band : around)
        painter.fillRect(band, Qt::black);
    // Only the columns and rows that fall inside the area are blended.
    const PixelRect shown =
        VisiblePicturePart(areaWidth, areaHeight, bitmap->width(), bitmap->height());
    if (shown.width > 0)
        painter.drawImage(QPoint(corner.x + shown.left, corner.y + shown.top), *bitmap,
                          QRect(shown.left, shown.top, shown.width, shown.height));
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
