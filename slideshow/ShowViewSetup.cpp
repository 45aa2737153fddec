/*
 * Turns the engine's settings snapshot and options into the state of a view's widgets: its
 * background, picture area, timers and clock label. SetUpShowView comes first, because it makes
 * the timers that TimeImages and ShowClock then work on. Nothing is kept here between calls.
 * TellTime and PlaceClock both finish in DriftClock, so new text or a new place is followed by the
 * current drift.
 */
#include "slideshow/ShowViewSetup.h"

#include "slideshow/ClockDrift.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/ClockText.h"
#include "slideshow/PictureArea.h"
#include "slideshow/ShowEngine.h"
#include "slideshow/ShowTiming.h"
#include "toolkit/ui/LocalClock.h"
#include "toolkit/ui/RepeatingTimer.h"

#include <QPalette>
#include <QWidget>

namespace quillmere {

// The engine holds one OnTurnShownLate handler, so a second call with the same engine replaces the
// first view's.
ShowViewTimers SetUpShowView(QWidget* view, PictureArea* area, ShowEngine& engine,
                             std::function<void()> onImageTick, std::function<void()> onClockTick) {
    QPalette colours = view->palette();
    colours.setColor(QPalette::Window, Qt::black);
    view->setPalette(colours);
    area->SetFitLarger(engine.Options().fitLarger);
    area->SetFadeMs(engine.Options().fadeMs);
    ShowViewTimers timers{new RepeatingTimer(view), new RepeatingTimer(view)};
    timers.image->OnTimer = std::move(onImageTick);
    timers.clock->SetEnabled(false);
    timers.clock->OnTimer = std::move(onClockTick);
    // A picture that came after its tick stays a whole interval from when it came.
    engine.OnTurnShownLate = [image = timers.image] { image->Restart(); };
    return timers;
}

void TimeImages(RepeatingTimer& imageTimer, const ShowEngine& engine) {
    // An interval of 5 seconds sets 5000 ms.
    imageTimer.SetInterval(ImageTimerInterval(engine.Settings().intervalSeconds));
}

void ShowClock(ClockLabel& label, RepeatingTimer& clockTimer, bool on) {
    label.setVisible(on);
    clockTimer.SetEnabled(on);
}

void TellTime(ClockLabel& label, const ShowEngine& engine) {
    label.SetCaption(ClockText(engine.Settings().clockFormat));
    DriftClock(label, engine);
}

void PlaceClock(ClockLabel& label, const ShowEngine& engine, int width, int height) {
    label.MoveToPlace(engine.Settings().clockPosition, width, height);
    // The drift is an offset from the place, so the place must be set first.
    DriftClock(label, engine);
}

void DriftClock(ClockLabel& label, const ShowEngine& engine) {
    if (engine.Options().clockDrift)
        label.MoveFromPlace(ClockDriftOffset(MinuteOfDay(CurrentLocalDateTime())));
}

PictureView AreaView(const ShowEngine& engine, QSize devicePixels) {
    // With fitLarger off, a 1920 x 1080 area gives Centred, 1920, 1080.
    return {engine.Options().fitLarger ? PictureView::Kind::Fitted : PictureView::Kind::Centred,
            devicePixels.width(), devicePixels.height()};
}

} // namespace quillmere
