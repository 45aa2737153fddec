#include "slideshow/THackMain.h"

#include "data/layout/HackLayout.h"
#include "data/layout/PictureLayout.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/FittedPicture.h"
#include "slideshow/PictureArea.h"
#include "slideshow/ShowViewSetup.h"
#include "ui_SaverMain.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QtMath>

namespace quillmere {

THackMain::THackMain() : Form(nullptr), ui(std::make_unique<Ui::SaverMain>()) {
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Quillmere hack"));
    setFocusPolicy(Qt::NoFocus);
    fitted_ = new FittedPicture(this);
    fitted_->hide();

    engine_ = std::make_unique<ShowEngine>(ShowEngine::Lease::Load);
    const ShowViewTimers timers = SetUpShowView(
        this, Image1(), *engine_, [this] { TimerTimer(); }, [this] { TimerTime(); });
    imageTimer_ = timers.image;
    clockTimer_ = timers.clock;
    engine_->OnShow = [this](const JpegImage* picture) { ShowPicture(picture); };
    TimeImages(*imageTimer_, *engine_);
    ShowClock(*LabelTime(), *clockTimer_, engine_->Settings().showClock != 0);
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
    ShowClock(*LabelTime(), *clockTimer_, screenSized && engine_->Settings().showClock != 0);
    if (changed)
        ShowPicture(engine_->Shown()); // the same picture in the other view, once it suits it
    TellView();
    // As in the full-screen slideshow the clock is placed once for the window's size; a longer
    // text grows from there.
    PlaceClock(*LabelTime(), *engine_, width(), height());
}

void THackMain::TellView() {
    if (!engine_)
        return; // laid out before the engine is built
    // From the window's own size: a hidden window lays its children out only when shown.
    const qreal ratio = devicePixelRatioF();
    if (screenSized_) {
        const PixelRect area = PictureAreaRect(width(), height());
        engine_->SetView(
            AreaView(*engine_, QSize(qRound(area.width * ratio), qRound(area.height * ratio))));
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
    TellTime(*LabelTime(), *engine_);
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
