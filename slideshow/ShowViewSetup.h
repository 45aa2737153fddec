#pragma once
// What every slideshow view (the full-screen window and its preview, the hack, the covers that show
// pictures) sets up alike, on one path and from one snapshot: the show engine's settings and
// options (ShowEngine::Settings and Options), never the program-wide settings record.
#include "slideshow/DecodePlan.h"

#include <QSize>
#include <functional>

class QWidget;

namespace quillmere {

class ClockLabel;
class PictureArea;
class RepeatingTimer;
class ShowEngine;

struct ShowViewTimers {
    RepeatingTimer* image = nullptr; // the image timer
    RepeatingTimer* clock = nullptr; // the clock timer
};

// Gives `view` a black background and `area` the options' fit and fade, and makes the view's two
// timers (children of `view`): the image timer calling `onImageTick`, its countdown started afresh
// whenever a turn's picture comes after its tick, and the clock timer calling `onClockTick`, off
// until ShowClock turns it on. `engine` must outlive the view.
ShowViewTimers SetUpShowView(QWidget* view, PictureArea* area, ShowEngine& engine,
                             std::function<void()> onImageTick, std::function<void()> onClockTick);

// The image timer's interval: the snapshot's interval in seconds, as ImageTimerInterval forms it.
void TimeImages(RepeatingTimer& imageTimer, const ShowEngine& engine);

// Shows the clock label and runs the clock timer when `on`; hides and stops both otherwise.
void ShowClock(ClockLabel& label, RepeatingTimer& clockTimer, bool on);
// The label's text in the snapshot's clock format, then its drift (DriftClock).
void TellTime(ClockLabel& label, const ShowEngine& engine);
// Places the label at the snapshot's clock position in a view of `width` x `height`, then drifts
// it.
void PlaceClock(ClockLabel& label, const ShowEngine& engine, int width, int height);
// With the clock-drift option, moves the label to this minute's offset from its place.
void DriftClock(ClockLabel& label, const ShowEngine& engine);

// What a picture area of `devicePixels` shows of each picture, by the options' fit.
PictureView AreaView(const ShowEngine& engine, QSize devicePixels);

} // namespace quillmere
