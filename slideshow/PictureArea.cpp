#include "slideshow/PictureArea.h"

#include "data/ImageLibrary.h"
#include "data/LibraryReadAhead.h"
#include "slideshow/PictureLayout.h"
#include "toolkit/ToolkitError.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <exception>
#include <string>

namespace quillmere {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here, black or picture: Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PictureArea::SetPicture(const JpegImage& picture) {
    picture_.reset(); // the previous pixels go before the next ones are decoded
    picture_.emplace(picture);
    if (!picture_->HasBitmap() && ahead_.Pending())
        picture_->AdoptBitmap(ahead_.Take(picture_->Bytes(), ImageLibrary.lowColourScreen));
    ahead_.Drop();
    next_.reset();
    decodeFailed_ = false;
    update();
}

void PictureArea::ClearPicture() {
    picture_.reset();
    ahead_.Drop();
    next_.reset();
    decodeFailed_ = false;
    update();
}

void PictureArea::PrepareNext(const JpegImage& next) {
    ahead_.Drop();
    next_.reset();
    nextStarted_ = false;
    if (next.HasBitmap() || next.Bytes().empty())
        return; // nothing to decode: its copy takes the kept pixels, or fails as it always has
    next_.emplace(next);
}

void PictureArea::StartDecodeAhead() {
    // A while after the paint, so the next decode competes neither with the one on show nor with
    // the display server drawing it; the shortest interval (1 s) leaves time enough.
    constexpr int kDelayMs = 250;
    if (!next_ || nextStarted_)
        return;
    nextStarted_ = true;
    QTimer::singleShot(kDelayMs, this, [this] {
        if (next_ && !ahead_.Pending())
            ahead_.Start(next_->Bytes(), ImageLibrary.lowColourScreen);
    });
}

const QImage* PictureArea::DecodedPicture() {
    if (!picture_ || decodeFailed_)
        return nullptr;
    try {
        // The first picture of a full-screen run may have been decoded while the program started.
        if (!picture_->HasBitmap())
            picture_->AdoptBitmap(
                TakePictureDecodedAhead(picture_->Bytes(), ImageLibrary.lowColourScreen));
        return &picture_->Bitmap(ImageLibrary.lowColourScreen);
    } catch (const std::exception& error) {
        decodeFailed_ = true;
        // Reported from the event loop, not from inside the paint: the error box runs a nested
        // loop that would otherwise paint this area again while it is still painting.
        const std::string message = error.what();
        QTimer::singleShot(0, this, [message] { throw ToolkitError(message); });
        return nullptr;
    }
}

void PictureArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // One image pixel to one device pixel whatever the device-pixel ratio: paint in device pixels.
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const QRect dirty =
        QRectF(QRectF(event->rect()).topLeft() * ratio, QRectF(event->rect()).size() * ratio)
            .toAlignedRect();
    const QImage* bitmap = DecodedPicture();
    if (!bitmap) {
        painter.fillRect(dirty, Qt::black);
        StartDecodeAhead();
        return;
    }
    const PixelPoint corner = CentredPictureCorner(
        qRound(width() * ratio), qRound(height() * ratio), bitmap->width(), bitmap->height());
    const QRect placed(corner.x, corner.y, bitmap->width(), bitmap->height());
    const QRegion around = QRegion(dirty).subtracted(placed);
    for (const QRect& band : around)
        painter.fillRect(band, Qt::black);
    // The widget's clip keeps the picture inside the area; only the visible part is blended.
    painter.drawImage(placed.topLeft(), *bitmap);
    StartDecodeAhead();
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
