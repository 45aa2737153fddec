#pragma once
// The display platform where there is no display to speak of (the toolkit's offscreen or minimal
// platforms): windows behave as on X11 without a window manager, nothing holds the input, no
// foreign window exists, and what the program asked of the display is recorded, so that tests of
// the show's input and screen rules need no server. The outputs are the toolkit's screens until
// a test names others (SetOutputs); the desktop taking the keyboard is a test's call
// (TakeKeyboard).
#include "toolkit/display/DisplayPlatform.h"

#include <QPointer>
#include <cstddef>
#include <map>
#include <vector>

namespace quillmere {

class NullDisplayPlatform : public DisplayPlatform {
public:
    std::vector<QRect> OutputGeometries() const override;
    QRect PrimaryOutputGeometry() const override;
    void WatchOutputs(QObject* context, const std::function<void()>& onChange) override;
    // Records the placement and gives `window` the geometry of `output`; no window state, so the
    // toolkit keeps the geometry whatever screens it has.
    void PlaceFullScreen(QWidget* window, const QRect& output) override;
    void HideCursorOver(QWidget* window) override;
    void GrabInput(QWidget* window) override;
    void WatchKeyboardTaken(QObject* context, const std::function<void()>& onTaken) override;

    // From now on the outputs are `outputs`, `outputs[primary]` the primary one (none when
    // `outputs` is empty or `primary` is past its end); every output watch hears of it.
    void SetOutputs(std::vector<QRect> outputs, std::size_t primary);
    // As the desktop taking the keyboard: every keyboard-taken watch whose context lives hears it
    // at once.
    void TakeKeyboard();

    // What was asked for `window` while it lived: its latest full-screen output (nothing when it
    // was never placed), how often it was placed, whether its input was grabbed and whether the
    // cursor was hidden over it.
    std::optional<QRect> PlacedOn(const QWidget* window) const;
    int Placements(const QWidget* window) const;
    bool Grabbed(const QWidget* window) const;
    bool CursorHidden(const QWidget* window) const;

private:
    struct Record {
        std::optional<QRect> output;
        int placements = 0;
        bool grabbed = false;
        bool cursorHidden = false;
    };
    struct Watch {
        QPointer<QObject> context;
        std::function<void()> call;
    };

    // The record of `window`, made on first use and dropped when the window is destroyed.
    Record& RecordOf(QWidget* window);
    const Record* FindRecord(const QWidget* window) const;

    std::map<const QWidget*, Record> records_;
    std::optional<std::vector<QRect>> outputs_;
    std::size_t primary_ = 0;
    std::vector<Watch> outputWatches_;
    std::vector<Watch> keyboardWatches_;
};

// The null platform this process runs on; null when the chosen platform is another one.
NullDisplayPlatform* NullDisplay();

} // namespace quillmere
