#include "slideshow/THackMain.h"

#include "data/Config.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/ClockText.h"
#include "slideshow/FittedPicture.h"
#include "slideshow/HackLayout.h"
#include "slideshow/LibraryPicture.h"
#include "slideshow/PictureArea.h"
#include "slideshow/PictureLayout.h"
#include "slideshow/ShowTiming.h"
#include "ui_SaverMain.h"

#include <QKeyEvent>
#include <QPalette>
#include <QtMath>
#include <span>

namespace quillmere {

THackMain::THackMain()
    : Form(nullptr), ui(std::make_unique<Ui::SaverMain>()),
      order_(std::make_unique<struct ShowOrder>()), walk_(*order_) {
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Quillmere hack"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    setFocusPolicy(Qt::NoFocus);
    fitted_ = new FittedPicture(this);
    fitted_->hide();
    imageTimer_ = new RepeatingTimer(this);
    imageTimer_->OnTimer = [this] { TimerTimer(); };
    clockTimer_ = new RepeatingTimer(this);
    clockTimer_->OnTimer = [this] { TimerTime(); };

    LoadImageLibrary();
    try {
        LoadSettings();
        BuildShowOrder(*order_, std::span<const std::uint8_t>(SaverSettings.imageEnabled),
                       ImageLibrary.imageCount, SaverSettings.randomOrder != 0, ProgramRandom);
    } catch (...) {
        FreeImageLibrary();
        throw;
    }
    imageTimer_->SetInterval(ImageTimerInterval(SaverSettings.intervalSeconds));
    clockTimer_->SetEnabled(SaverSettings.showClock != 0);
    LabelTime()->setVisible(SaverSettings.showClock != 0);
    TimerTime();
    TimerTimer();
}

THackMain::~THackMain() = default;

PictureArea* THackMain::Image1() const {
    return ui->Image1;
}

ClockLabel* THackMain::LabelTime() const {
    return ui->LabelTime;
}

void THackMain::FitHost(QSize devicePixels, QSize smallestScreen) {
    const bool screenSized =
        HackWindowIsScreenSized(devicePixels.width(), devicePixels.height(), smallestScreen.width(),
                                smallestScreen.height());
    const qreal ratio = devicePixelRatioF();
    resize(qCeil(devicePixels.width() / ratio), qCeil(devicePixels.height() / ratio));
    const bool changed = screenSized != screenSized_;
    screenSized_ = screenSized;
    Image1()->setVisible(screenSized);
    fitted_->setVisible(!screenSized);
    const bool clockOn = screenSized && SaverSettings.showClock != 0;
    LabelTime()->setVisible(clockOn);
    clockTimer_->SetEnabled(clockOn);
    if (changed)
        ShowPicture(shownPosition_); // the same picture in the other view
    // As in the full-screen slideshow the clock is placed once for the window's size; a longer
    // text grows from there.
    PlaceClock();
}

void THackMain::TimerTimer() {
    if (order_->count <= 0 || !ImageLibrary.IsLoaded()) {
        ShowPicture(-1);
        return;
    }
    // Each view decodes when it paints, so the picture of the last tick has had its try by now.
    const bool failed = screenSized_ ? Image1()->DecodeFailed() : fitted_->DecodeFailed();
    if (shownPosition_ >= 0 && failed)
        walk_.MarkUndrawable(shownPosition_);
    const std::int32_t position = walk_.Next();
    ShowPicture(walk_.Undrawable(position) ? -1 : position);
    // Only the screen-sized view decodes ahead; a preview pane shows small pictures.
    if (const JpegImage* next = LibraryPicture(walk_.Upcoming()); next && screenSized_)
        Image1()->PrepareNext(*next);
}

void THackMain::ShowPicture(std::int32_t position) {
    const JpegImage* shown = LibraryPicture(position);
    shownPosition_ = shown ? position : -1;
    if (!shown) {
        Image1()->ClearPicture();
        fitted_->ClearPicture();
        return;
    }
    const JpegImage& picture = *shown;
    // Only the view on show holds the picture: the other one would keep a second decode.
    if (screenSized_) {
        fitted_->ClearPicture();
        Image1()->SetPicture(picture);
    } else {
        Image1()->ClearPicture();
        fitted_->SetPicture(picture);
    }
}

void THackMain::TimerTime() {
    if (SaverSettings.showClock == 0)
        return;
    LabelTime()->SetCaption(ClockText(SaverSettings.clockFormat));
}

void THackMain::PlaceClock() {
    LabelTime()->MoveToPlace(SaverSettings.clockPosition, width(), height());
}

void THackMain::FormClose() {
    imageTimer_->SetEnabled(false);
    clockTimer_->SetEnabled(false);
    Image1()->ClearPicture();
    fitted_->ClearPicture();
    FreeImageLibrary();
}

void THackMain::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

void THackMain::resizeEvent(QResizeEvent* event) {
    const PixelRect area = PictureAreaRect(width(), height());
    Image1()->setGeometry(area.left, area.top, area.width, area.height);
    fitted_->setGeometry(rect());
    Form::resizeEvent(event);
}

} // namespace quillmere
