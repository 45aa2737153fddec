#pragma once
// A repeating timer whose ticks arrive through the event loop, never before their interval is up
// (a precise timer: the toolkit's coarse one may fire up to 5 % early).
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace quillmere {

class RepeatingTimer : public QObject {
    Q_OBJECT
public:
    // Interval 1000 ms and enabled unless set otherwise. `parent` owns the timer.
    explicit RepeatingTimer(QObject* parent = nullptr);

    // Milliseconds, signed 32-bit. An interval of 0 or below keeps the timer from running
    // (it never fires) while Interval() still reports the value.
    void SetInterval(std::int32_t milliseconds);
    std::int32_t Interval() const { return interval_; }

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Starts the countdown afresh: the next tick comes one whole interval from now. Nothing when
    // the timer is not running.
    void Restart();

    // Whether ticks are scheduled: enabled and a positive interval.
    bool IsRunning() const { return timer_.isActive(); }

    // Runs on each tick. An exception it throws reaches the application's error report.
    std::function<void()> OnTimer;

private:
    void Apply();

    QTimer timer_;
    std::int32_t interval_ = 1000;
    bool enabled_ = true;
};

} // namespace quillmere
