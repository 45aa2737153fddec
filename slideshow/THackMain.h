#pragma once
// The slideshow as a screen-saver host's hack: drawn into the host's window, with the library,
// settings file, order, interval and clock of the full-screen slideshow. In a screen-sized window
// it looks like the full-screen slideshow (picture area, pictures at their own size, clock); in a
// smaller one it shows whole pictures fitted into the window and no clock (HackLayout.h).
// It handles no input (the host owns the keyboard and the mouse): it ends when closed, which as
// the main window ends the program.
//
// Construction loads the image library (the hack owns it and frees it when it closes) and the
// settings file and builds its own show order; a library that fails to load throws ToolkitError out
// of the constructor. The window is not shown until the caller has placed it in the host.
#include "slideshow/ShowEngine.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/RepeatingTimer.h"

#include <QSize>
#include <cstdint>
#include <memory>

namespace Ui {
class SaverMain;
}

namespace quillmere {

class ClockLabel;
class FittedPicture;
class PictureArea;

class THackMain : public Form {
    Q_OBJECT
public:
    THackMain();
    ~THackMain() override;

    // Lays the hack out for a host window of `devicePixels` and resizes it to fill that window.
    // `smallestScreen` is the device-pixel size of the smallest screen.
    void FitHost(QSize devicePixels, QSize smallestScreen);
    bool ScreenSized() const { return screenSized_; }

    // The image tick: the next picture of the order, shown once decoded and from then on for a
    // whole interval; a picture that failed to decode draws black in each of its turns.
    void TimerTimer();
    // The clock tick.
    void TimerTime();

    PictureArea* Image1() const;
    ClockLabel* LabelTime() const;
    FittedPicture* Fitted() const { return fitted_; }
    std::int32_t CurrentIndex() const { return engine_->CurrentIndex(); }
    const ShowEngine& Engine() const { return *engine_; }

protected:
    void FormClose() override;
    // Keys belong to the host: not even Alt+F4 closes a hack.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowPicture(const JpegImage* picture);
    // Tells the engine what the view on show shows of each picture.
    void TellView();

    std::unique_ptr<Ui::SaverMain> ui;
    FittedPicture* fitted_ = nullptr;
    RepeatingTimer* imageTimer_ = nullptr;
    RepeatingTimer* clockTimer_ = nullptr;
    bool screenSized_ = true;
    std::unique_ptr<ShowEngine> engine_;
};

} // namespace quillmere
