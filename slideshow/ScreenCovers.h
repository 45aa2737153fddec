#pragma once
// The black windows that cover every screen but the primary one while the full-screen slideshow is
// up: frameless, above all others, no cursor. The mouse over them counts as the mouse over the
// slideshow's picture area, and a key that reaches one (where the compositor gives the keyboard to
// the window under the pointer) as a key in the slideshow window. The set follows screens being
// added, removed or moved.
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace quillmere {

// One cover: black, no cursor, reporting presses, every movement and keys.
class CoverWindow : public QWidget {
    Q_OBJECT
public:
    explicit CoverWindow(const QRect& screen);

    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void()> OnMouseMove;
    std::function<void(const QKeyEvent&)> OnKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class ScreenCovers : public QObject {
    Q_OBJECT
public:
    // Covers the other screens at once and keeps them covered until destroyed; `parent` (the
    // slideshow window) owns the object. The handlers get the covers' presses, movements and keys.
    ScreenCovers(QObject* parent, std::function<void(Qt::MouseButton)> onMouseDown,
                 std::function<void()> onMouseMove, std::function<void(const QKeyEvent&)> onKey);
    ~ScreenCovers() override;

    const std::vector<std::unique_ptr<CoverWindow>>& Windows() const { return windows_; }

private:
    void Rebuild();

    std::function<void(Qt::MouseButton)> onMouseDown_;
    std::function<void()> onMouseMove_;
    std::function<void(const QKeyEvent&)> onKey_;
    std::vector<std::unique_ptr<CoverWindow>> windows_;
};

} // namespace quillmere
