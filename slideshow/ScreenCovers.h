#pragma once
// The black windows that cover every screen but the primary one while the full-screen slideshow is
// up: frameless, above all others, no cursor. When given the show's engine they show pictures too:
// each screen its own picture area, the show's next pictures in its order (ShowEngine's
// followers), with the show's fit and fade and no clock. The mouse over them counts as the mouse
// over the slideshow's picture area, and a key that reaches one (where the compositor gives the
// keyboard to the window under the pointer) as a key in the slideshow window. The set follows
// screens being added, removed or moved.
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quillmere {

class PictureArea;
class ShowEngine;

// One cover: black, no cursor, reporting presses, every movement and keys.
class CoverWindow : public QWidget {
    Q_OBJECT
public:
    explicit CoverWindow(const QRect& screen);

    // Shows the pictures of a follower of `lead` `offset` entries ahead in a picture area laid out
    // as the slideshow window's; `lead` must outlive the window. Once per window.
    void ShowFrom(const ShowEngine& lead, std::int32_t offset);
    PictureArea* Area() const { return area_; }

    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnMouseMove;
    std::function<void(const QKeyEvent&)> OnKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceArea();
    void TellView();

    PictureArea* area_ = nullptr;
    ShowEngine* engine_ = nullptr;
};

class ScreenCovers : public QObject {
    Q_OBJECT
public:
    // Covers the other screens at once and keeps them covered until destroyed; `parent` (the
    // slideshow window) owns the object. The handlers get the covers' presses, movements and keys.
    // With `lead` (the show's engine, outliving this object) the covers show pictures: the n-th
    // other screen the entry n after the lead's, built afresh when the screens change.
    ScreenCovers(QObject* parent, const ShowEngine* lead,
                 std::function<void(Qt::MouseButton)> onMouseDown,
                 std::function<void()> onMouseMove, std::function<void(const QKeyEvent&)> onKey);
    ~ScreenCovers() override;

    const std::vector<std::unique_ptr<CoverWindow>>& Windows() const { return windows_; }

private:
    void Rebuild();

    const ShowEngine* lead_;
    std::function<void(Qt::MouseButton)> onMouseDown_;
    std::function<void()> onMouseMove_;
    std::function<void(const QKeyEvent&)> onKey_;
    std::vector<std::unique_ptr<CoverWindow>> windows_;
};

} // namespace quillmere
