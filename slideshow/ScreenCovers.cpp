/*
 * Puts a window over each non-primary screen and funnels presses, movements and keys from them
 * into three shared handlers. Rebuild makes the set, at construction and again on a screen change.
 * With a lead engine, each cover runs a follower engine that feeds its picture area, and the
 * area's device size goes back to that engine through TellView, so decodes match the size drawn.
 */
#include "slideshow/ScreenCovers.h"

#include "data/layout/PictureLayout.h"
#include "slideshow/PictureArea.h"
#include "slideshow/ShowEngine.h"
#include "slideshow/ShowViewSetup.h"
#include "toolkit/display/Cursor.h"
#include "toolkit/display/FullScreenWindow.h"
#include "toolkit/display/ScreenWatch.h"

#include <QMouseEvent>
#include <QPalette>

namespace quillmere {

CoverWindow::CoverWindow(const QRect& screen) : QWidget(nullptr) {
    // A unique_ptr owns the cover, so Qt must not delete it on close as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    setMouseTracking(true);
    KeepKeyboardAway(this);
    setWindowTitle(QStringLiteral("Quillmere cover"));
    MakeFullScreenWindow(this, screen);
    HideCursorOver(this);
}

void CoverWindow::ShowFrom(const ShowEngine& lead, std::int32_t offset) {
    if (engine_)
        return;
    area_ = new PictureArea(this);
    area_->SetFitLarger(lead.Options().fitLarger);
    area_->SetFadeMs(lead.Options().fadeMs);
    // The area's input is the cover's.
    area_->OnMouseDown = [this](Qt::MouseButton button) {
        if (OnMouseDown)
            OnMouseDown(button);
    };
    area_->OnMouseMove = [this] {
        if (OnMouseMove)
            OnMouseMove();
    };
    // With the lead's index at 5 (entry 4 on show), offset 1 starts the follower at entry 5. It
    // must exist before PlaceArea, whose TellView dereferences it.
    engine_ = new ShowEngine(lead, offset, this);
    engine_->OnShow = [this](const JpegImage* picture) { area_->SetPicture(picture); };
    area_->OnDeviceSizeChange = [this](QSize) { TellView(); };
    PlaceArea();
    area_->show();
    // After PlaceArea, so the first decode is planned for the real size; later steps follow the
    // lead's.
    engine_->Step();
}

void CoverWindow::resizeEvent(QResizeEvent* event) {
    PlaceArea();
    QWidget::resizeEvent(event);
}

void CoverWindow::PlaceArea() {
    // A resize can come before ShowFrom, and a cover without a lead never gets an area.
    if (!area_)
        return;
    const PixelRect area = PictureAreaRect(width(), height());
    area_->setGeometry(area.left, area.top, area.width, area.height);
    TellView();
}

void CoverWindow::TellView() {
    const QSize devicePixels = area_->DeviceSize();
    engine_->SetView(AreaView(*engine_, devicePixels));
}

void CoverWindow::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event->button());
    event->accept();
}

void CoverWindow::keyPressEvent(QKeyEvent* event) {
    if (OnKey)
        OnKey(*event);
    event->accept();
}

void CoverWindow::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        OnMouseMove();
    event->accept();
}

ScreenCovers::ScreenCovers(QObject* parent, const ShowEngine* lead,
                           std::function<void(Qt::MouseButton)> onMouseDown,
                           std::function<void()> onMouseMove,
                           std::function<void(const QKeyEvent&)> onKey)
    : QObject(parent), lead_(lead), onMouseDown_(std::move(onMouseDown)),
      onMouseMove_(std::move(onMouseMove)), onKey_(std::move(onKey)) {
    Rebuild();
    WatchScreenChanges(this, [this] { Rebuild(); });
}

ScreenCovers::~ScreenCovers() = default;

void ScreenCovers::Rebuild() {
    // Destroying the old covers takes their child areas and engines along.
    windows_.clear();
    std::int32_t offset = 0;
    for (const QRect& screen : OtherScreenGeometries()) {
        auto cover = std::make_unique<CoverWindow>(screen);
        cover->OnMouseDown = [this](Qt::MouseButton button) { onMouseDown_(button); };
        cover->OnMouseMove = [this] { onMouseMove_(); };
        cover->OnKey = [this](const QKeyEvent& key) { onKey_(key); };
        // Incremented first: two other screens get 1 and 2, since 0 would be the lead's own entry.
        if (lead_)
            cover->ShowFrom(*lead_, ++offset);
        cover->show();
        cover->raise();
        windows_.push_back(std::move(cover));
    }
}

} // namespace quillmere
