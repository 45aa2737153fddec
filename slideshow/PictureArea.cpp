/*
 * Paints one library picture, centred at its own size or fitted to the area, with black around it
 * and an optional cross-fade from the previous frame. SetPicture snapshots the old frame through
 * StartFade before swapping pictures; the timer then asks for repaints until the fade time is up,
 * and PaintFrame works out the blend from the elapsed time. All drawing is in device pixels, and
 * paintEvent also reports a changed device size.
 */
#include "slideshow/PictureArea.h"

#include "data/ImageLibrary.h"
#include "data/layout/HackLayout.h"
#include "data/layout/PictureLayout.h"
#include "slideshow/FittedPicture.h"
#include "toolkit/display/Screen.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <cstdint>

namespace quillmere {

namespace {

// The same library picture: the same compressed bytes, whatever part of it was decoded.
bool SamePicture(const JpegImage& a, const JpegImage& b) {
    // Compares addresses, not contents, so equal bytes stored twice count as different pictures.
    return a.Bytes().data() == b.Bytes().data() && a.Bytes().size() == b.Bytes().size();
}

} // namespace

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted here, black or picture: Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

bool PictureArea::Accepts(const JpegImage& picture) const {
    if (!picture.HasBitmap())
        return false;
    // Fitting needs the whole picture but takes a reduced decode; centring takes a mere part but
    // needs it unreduced.
    return fitLarger_ ? picture.BitmapIsWhole() : picture.Place().denominator == 1;
}

void PictureArea::SetPicture(const JpegImage* picture) {
    const bool accepted = picture && Accepts(*picture);
    // The same picture arriving in another decode is no change and starts no fade.
    const bool changes = !picture_ || !accepted || !SamePicture(*picture_, *picture);
    if (fadeMs_ > 0 && picture_ && changes && isVisible())
        StartFade(); // from the frame on screen now, before the picture goes
    picture_.reset();
    fitted_ = QImage();
    if (accepted)
        picture_.emplace(*picture);
    update();
}

void PictureArea::StartFade() {
    const QSize area = DeviceSize();
    if (area.isEmpty())
        return;
    // Qt leaves the new image uninitialised, but PaintFrame covers every pixel. A fade still
    // running is painted in too, so the next one starts from the blend on screen.
    QImage from(area, QImage::Format_RGB32);
    {
        QPainter painter(&from);
        PaintFrame(painter, QRect(QPoint(0, 0), area));
    }
    fadeFrom_ = std::move(from);
    fadeClock_.start();
    if (!fadeTimer_) {
        fadeTimer_ = new QTimer(this);
        fadeTimer_->setTimerType(Qt::PreciseTimer);
        connect(fadeTimer_, &QTimer::timeout, this, [this] { FadeTick(); });
    }
    fadeTimer_->start(RefreshIntervalMs(this));
}

void PictureArea::FadeTick() {
    if (fadeClock_.elapsed() >= fadeMs_) {
        fadeTimer_->stop();
        fadeFrom_ = QImage(); // between fades the area holds no frame of its own
    }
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
    // Rounded outwards so that no partly touched device pixel is missed: at ratio 1.5, x 1 and
    // width 1 span 1.5 to 3 and become 1 to 3.
    const QRect dirty =
        QRectF(QRectF(event->rect()).topLeft() * ratio, QRectF(event->rect()).size() * ratio)
            .toAlignedRect();
    const QSize area = DeviceSize();
    if (area != toldSize_) {
        toldSize_ = area;
        if (OnDeviceSizeChange)
            OnDeviceSizeChange(area);
    }
    PaintFrame(painter, dirty);
}

void PictureArea::PaintFrame(QPainter& painter, const QRect& dirty) {
    PaintPicture(painter, dirty);
    if (fadeFrom_.isNull())
        return;
    // At 100 of 400 ms the old frame is drawn over the new picture at opacity 0.75. The max keeps
    // a fade time of 0 from dividing by zero.
    const qreal done = static_cast<qreal>(fadeClock_.elapsed()) / std::max(fadeMs_, 1);
    if (done >= 1)
        return;
    painter.setOpacity(1 - done);
    painter.drawImage(dirty.topLeft(), fadeFrom_, dirty);
    painter.setOpacity(1);
}

void PictureArea::PaintPicture(QPainter& painter, const QRect& dirty) {
    if (!picture_) {
        painter.fillRect(dirty, Qt::black);
        return;
    }
    const QSize area = DeviceSize();
    const QImage* bitmap = &picture_->Bitmap(ImageLibrary.lowColourScreen); // decoded: no work
    QRect placed;
    if (fitLarger_) {
        const PixelRect fit =
            FittedPictureRect(area.width(), area.height(), picture_->Width(), picture_->Height());
        placed = QRect(fit.left, fit.top, fit.width, fit.height);
        if (fitted_.size() != placed.size())
            fitted_ = ShrunkTo(*bitmap, placed.size());
        bitmap = &fitted_;
    } else {
        const PixelPoint corner = CentredPictureCorner(area.width(), area.height(),
                                                       picture_->Width(), picture_->Height());
        // A picture 1000 wide centred in 400 has its corner at -300; a part decoded from column
        // 300 then lands at 0.
        const BitmapPlace place = picture_->Place();
        // Where the decoded part lies on the area.
        placed =
            QRect(corner.x + place.left, corner.y + place.top, bitmap->width(), bitmap->height());
    }
    // Of that, what the area shows.
    const QRect shown = placed.intersected(QRect(QPoint(0, 0), area));
    // The widget is marked opaque, so whatever the picture leaves bare in the dirty area must be
    // filled here.
    for (const QRect& band : QRegion(dirty).subtracted(shown))
        painter.fillRect(band, Qt::black);
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), *bitmap, shown.translated(-placed.topLeft()));
}

void PictureArea::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event->button());
    // Accepted even without a handler, so the press does not go on to the parent widget.
    event->accept();
}

void PictureArea::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        OnMouseMove();
    event->accept();
}

} // namespace quillmere
