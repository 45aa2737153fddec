/*
 * Covers the screens other than the slideshow's with black windows and passes their input to the
 * handlers given to ScreenCovers. Each CoverWindow reports to ScreenCovers, which forwards to its
 * stored handlers. The set is built at construction and again whenever the screens change.
 */
#include "slideshow/ScreenCovers.h"

#include "toolkit/Cursor.h"
#include "toolkit/FullScreenWindow.h"
#include "toolkit/ScreenWatch.h"

#include <QMouseEvent>
#include <QPalette>

namespace quillmere {

CoverWindow::CoverWindow(const QRect& screen) : QWidget(nullptr) {
    // The covers are owned through unique_ptr; if Qt also deleted them on close, they would be
    // destroyed twice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    // Without tracking, Qt reports movement only while a button is held.
    setMouseTracking(true);
    KeepKeyboardAway(this);
    setWindowTitle(QStringLiteral("Quillmere cover"));
    MakeFullScreenWindow(this, screen);
    HideCursorOver(this);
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

ScreenCovers::ScreenCovers(QObject* parent, std::function<void(Qt::MouseButton)> onMouseDown,
                           std::function<void()> onMouseMove,
                           std::function<void(const QKeyEvent&)> onKey)
    : QObject(parent), onMouseDown_(std::move(onMouseDown)), onMouseMove_(std::move(onMouseMove)),
      onKey_(std::move(onKey)) {
    Rebuild();
    WatchScreenChanges(this, [this] { Rebuild(); });
}

ScreenCovers::~ScreenCovers() = default;

// Old covers go first, so a removed screen keeps none and a remaining one does not get two. The
// three stored handlers must not be empty, since they are called unchecked.
void ScreenCovers::Rebuild() {
    windows_.clear();
    for (const QRect& screen : OtherScreenGeometries()) {
        auto cover = std::make_unique<CoverWindow>(screen);
        cover->OnMouseDown = [this](Qt::MouseButton button) { onMouseDown_(button); };
        cover->OnMouseMove = [this] { onMouseMove_(); };
        cover->OnKey = [this](const QKeyEvent& key) { onKey_(key); };
        cover->show();
        cover->raise();
        windows_.push_back(std::move(cover));
    }
}

} // namespace quillmere
