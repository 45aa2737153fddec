#pragma once
// The preview applet unit: the applet, the program-wide reference to it and its run inside the
// host's preview pane.
//
// The preview applet: a white area with the product title in navy inside a thin navy frame, built
// as a child window of the host's preview pane (another process's X11 window). It has no input
// handlers; its 10 ms timer handles pending events. Built with no owner, never the main window.
#include "toolkit/ui/Form.h"
#include "toolkit/ui/RepeatingTimer.h"

#include <cstdint>
#include <memory>

namespace Ui {
class AppletMain;
}
class QLabel;
namespace quillmere {

class ShapeFrame;

// Fills host window `hostWindow` (an X11 window id, taken as its unsigned 32-bit pattern) with the
// applet and shows it modally until the host window is destroyed; then the program's event loops
// end. Returns at once, building nothing, when the number names no window.
void RunPreviewApplet(std::int32_t hostWindow);

} // namespace quillmere

class TAppletMain : public quillmere::Form {
    Q_OBJECT
public:
    // Builds the applet from its design (not yet inside any host) and runs FormCreate.
    TAppletMain();
    ~TAppletMain() override;

    // Creation handler: Label1 gets ProductTitle and takes its size.
    void FormCreate();
    // Handles every pending event, then returns.
    void Timer1Timer();

    QLabel* Label1() const;
    quillmere::ShapeFrame* Shape1() const;
    const quillmere::RepeatingTimer& RefreshTimer() const { return *Timer1; }

protected:
    // Keys do nothing, Alt+F4 included: the user never closes the applet, its host does (by
    // destroying the pane).
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::AppletMain> ui;
    quillmere::RepeatingTimer* Timer1 = nullptr;
};

// The applet while RunPreviewApplet runs it; null before and after. The run builds the applet and
// deletes it when its modal run ends.
extern TAppletMain* AppletMain;
