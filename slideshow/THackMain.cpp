#include "slideshow/THackMain.h"

#include "data/Config.h"
#include "slideshow/ClockDrift.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/ClockText.h"
#include "slideshow/FittedPicture.h"
#include "slideshow/HackLayout.h"
#include "slideshow/PictureArea.h"
#include "slideshow/PictureLayout.h"
#include "slideshow/ShowTiming.h"
#include "toolkit/LocalClock.h"
#include "ui_SaverMain.h"

#include <QKeyEvent>
#include <QPalette>
#include <QShowEvent>
#include <QtMath>

namespace quillmere {

THackMain::THackMain() : Form(nullptr), ui(std::make_unique<Ui::SaverMain>()) {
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

    engine_ = std::make_unique<ShowEngine>(ShowEngine::Lease::Load);
    engine_->OnShow = [this](const JpegImage* picture) { ShowPicture(picture); };
    engine_->OnTurnShownLate = [this] { imageTimer_->Restart(); };
    Image1()->SetFitLarger(engine_->Options().fitLarger);
    Image1()->SetFadeMs(engine_->Options().fadeMs);
    imageTimer_->SetInterval(ImageTimerInterval(engine_->Settings().intervalSeconds));
    clockTimer_->SetEnabled(engine_->Settings().showClock != 0);
    LabelTime()->setVisible(engine_->Settings().showClock != 0);
    Image1()->OnDeviceSizeChange = [this](QSize) { TellView(); };
    TellView();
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
    const bool clockOn = screenSized && engine_->Settings().showClock != 0;
    LabelTime()->setVisible(clockOn);
    clockTimer_->SetEnabled(clockOn);
    if (changed)
        ShowPicture(engine_->Shown()); // the same picture in the other view, once it suits it
    TellView();
    // As in the full-screen slideshow the clock is placed once for the window's size; a longer
    // text grows from there.
    PlaceClock();
}

void THackMain::TellView() {
    if (!engine_)
        return; // laid out before the engine is built
    // From the window's own size: a hidden window lays its children out only when shown.
    const qreal ratio = devicePixelRatioF();
    if (screenSized_) {
        const PixelRect area = PictureAreaRect(width(), height());
        engine_->SetView(
            {engine_->Options().fitLarger ? PictureView::Kind::Fitted : PictureView::Kind::Centred,
             qRound(area.width * ratio), qRound(area.height * ratio)});
    } else {
        engine_->SetView(
            {PictureView::Kind::Fitted, qRound(width() * ratio), qRound(height() * ratio)});
    }
}

void THackMain::TimerTimer() {
    engine_->Step();
}

void THackMain::ShowPicture(const JpegImage* picture) {
    // Only the view on show holds the picture: the other one would keep a second copy.
    Image1()->SetPicture(screenSized_ ? picture : nullptr);
    fitted_->SetPicture(screenSized_ ? nullptr : picture);
}

void THackMain::TimerTime() {
    if (engine_->Settings().showClock == 0)
        return;
    LabelTime()->SetCaption(ClockText(engine_->Settings().clockFormat));
    DriftClock();
}

void THackMain::DriftClock() {
    if (engine_->Options().clockDrift)
        LabelTime()->MoveFromPlace(ClockDriftOffset(MinuteOfDay(CurrentLocalDateTime())));
}

void THackMain::PlaceClock() {
    LabelTime()->MoveToPlace(engine_->Settings().clockPosition, width(), height());
    DriftClock();
}

void THackMain::FormClose() {
    imageTimer_->SetEnabled(false);
    clockTimer_->SetEnabled(false);
    Image1()->ClearPicture();
    fitted_->ClearPicture();
    engine_->Close(); // stops its decodes and frees the library
}

void THackMain::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

void THackMain::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // As in the full-screen slideshow: the first picture's interval counts from when it shows.
    if (!event->spontaneous() && !engine_->Awaiting())
        imageTimer_->Restart();
}

void THackMain::resizeEvent(QResizeEvent* event) {
    const PixelRect area = PictureAreaRect(width(), height());
    Image1()->setGeometry(area.left, area.top, area.width, area.height);
    fitted_->setGeometry(rect());
    TellView();
    Form::resizeEvent(event);
}

} // namespace quillmere
