#include "toolkit/ui/RepeatingTimer.h"

namespace quillmere {

RepeatingTimer::RepeatingTimer(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnTimer)
            OnTimer();
    });
    Apply();
}

void RepeatingTimer::SetInterval(std::int32_t milliseconds) {
    // Setting the value it already has leaves a running countdown alone.
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Apply();
}

void RepeatingTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Apply();
}

void RepeatingTimer::Restart() {
    if (timer_.isActive())
        timer_.start(interval_);
}

void RepeatingTimer::Apply() {
    // A QTimer with interval 0 fires on every pass of the event loop; here 0 means "never".
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

} // namespace quillmere
