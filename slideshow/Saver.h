#pragma once
// The slideshow unit: the slideshow window and the program-wide reference to it.
//
// The slideshow window: a frameless black window over the primary screen that shows the enabled
// library pictures one per interval, centred at their own size, with the clock when asked, and
// closes on the inputs the settings name.
//
// Two ways of use:
// - Full screen (owner null, built as the main window): loads the image library when none is loaded
//   and then owns it, frees it when it closes; closing it ends the program.
// - Preview (owner = the settings dialog, shown with ShowModal): uses the dialog's library, never
//   loads or frees it; a close request ends only the modal run, and the caller deletes the window.
// Construction reads the settings file into SaverSettings and builds the window's own show order; a
// library that fails to load throws ToolkitError out of the constructor. The library, the settings
// snapshot, the order and the decodes belong to the window's show engine (ShowEngine.h): the
// window is its view.
#include "slideshow/ShowEngine.h"
#include "slideshow/ShowOrder.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/RepeatingTimer.h"

#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class SaverMain;
}
namespace quillmere {
class PictureArea;
class ClockLabel;
} // namespace quillmere

// True while an image tick runs; one for the whole program, shared by every slideshow window.
extern bool tickBusy;

class TSaverMain : public quillmere::Form {
    Q_OBJECT
public:
    explicit TSaverMain(QWidget* owner);
    ~TSaverMain() override;

    // The creation handler, run once by the constructor: titles, image timer interval, full screen
    // bounds, the clock steps and the first picture.
    void FormCreate();
    // The image tick: shows the next picture of the order unless a tick is already running.
    void TimerTimer();
    // Asks for images[entries[currentIndex]] and advances currentIndex; the picture area gets it
    // once its pixels are decoded (on a worker; the picture on show stays meanwhile, and a tick
    // that comes before is let go). With an empty order (or a library that no longer holds the
    // entry) the area is cleared to black. A picture that fails to decode is black, its error is
    // reported once, and it keeps its turn, black, in every round. A picture that comes after its
    // tick restarts the image timer: each picture stays a whole interval from when it is shown.
    void ShowCurrentImage();
    // The clock tick: LabelTime gets ClockText of the current clockFormat.
    void TimerTime();

    // Input handlers. Tab without Ctrl and Alt never reaches FormKeyDown (it is the focus key).
    void FormKeyDown();
    void Image1MouseDown(Qt::MouseButton button);
    void Image1MouseMove();
    // What every input that ends the show does: closes the window, or, for the full-screen show
    // with the lock asked for (ShowOptions::lock), asks the session's locker to lock and closes
    // once the lock is up or after the locker's bound (SessionLock.h); input meanwhile changes
    // nothing.
    void EndByInput();

    // State, for the owner and for tests.
    std::int32_t LastMouseX() const { return lastMouseX; }
    std::int32_t LastMouseY() const { return lastMouseY; }
    std::int32_t CurrentIndex() const { return engine->CurrentIndex(); }
    bool OwnsLibrary() const { return engine->OwnsLibrary(); }
    const ShowOrder& Order() const { return engine->Order(); }
    const quillmere::ShowEngine& Engine() const { return *engine; }
    quillmere::PictureArea* Image1() const;
    quillmere::ClockLabel* LabelTime() const;
    const quillmere::RepeatingTimer& ImageTimer() const { return *Timer; }
    const quillmere::RepeatingTimer& ClockTimer() const { return *Timer1; }

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RunClockSteps();
    void PlacePictureArea();
    // Tells the engine the picture area's size in device pixels: its pictures are decoded for it.
    void TellView();
    // The toolkit delivers a press where it has seen no movement yet as a movement there first,
    // stamped with the press's time. That movement is the press's, not the user's: when it was the
    // one that first recorded the cursor, the record is undone, and the user's first movement
    // still only records. Sees every mouse event of the application before its widget does.
    void ForgetMovementMadeForPress(const QEvent* event);

    std::unique_ptr<Ui::SaverMain> ui;
    quillmere::RepeatingTimer* Timer = nullptr;  // the image timer
    quillmere::RepeatingTimer* Timer1 = nullptr; // the clock timer
    std::int32_t lastMouseX = -1;
    std::int32_t lastMouseY = -1;
    std::unique_ptr<quillmere::ShowEngine> engine;

    bool lockOnEnd = false;     // full screen, and the show options ask for the lock
    bool lockRequested = false; // the lock is asked for; the window closes when it is up

    // The time of a movement seen while no cursor position was recorded.
    std::optional<quint64> firstMovementTime;
};

// The slideshow window that runs now (full screen or preview), kept by whoever built it; null when
// none has been built.
extern TSaverMain* SaverMain;
