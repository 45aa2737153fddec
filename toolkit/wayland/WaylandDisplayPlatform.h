#pragma once
// The display platform under a Wayland compositor: the primary output as the desktop names it
// (DesktopPrimaryScreen.h), windows that move between outputs only by being mapped anew, the
// keyboard given to the window under the pointer, a cursor shape the toolkit must be made to send
// again, and the desktop taking the keyboard for keys of its own. No client holds the input and
// no foreign window can be named. For DisplayPlatform.cpp only.
#include "toolkit/display/DisplayPlatform.h"

namespace quillmere {

class WaylandDisplayPlatform : public DisplayPlatform {
public:
    QScreen* PrimaryScreen() const override;
    void WatchOutputs(QObject* context, const std::function<void()>& onChange) override;
    bool MovesByRemapping() const override { return true; }
    // The compositor gives the keyboard to the window under the pointer: every window keeps it.
    void KeepKeyboardAway(QWidget* /*window*/) override {}
    void HideCursorOver(QWidget* window) override;
    void WatchKeyboardTaken(QObject* context, const std::function<void()>& onTaken) override;
};

} // namespace quillmere
