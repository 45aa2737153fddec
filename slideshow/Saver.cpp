// The generated design comes first: its setupUi names a parameter after the form, which would
// shadow the program-wide SaverMain that the unit's header declares.
#include "ui_SaverMain.h"

#include "slideshow/Saver.h"

#include "data/Config.h"
#include "data/layout/PictureLayout.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/PictureArea.h"
#include "slideshow/ScreenHold.h"
#include "slideshow/ShowViewSetup.h"
#include "toolkit/dbus/SessionLock.h"
#include "toolkit/display/Cursor.h"
#include "toolkit/display/FullScreenWindow.h"
#include "toolkit/display/Screen.h"
#include "toolkit/ui/AlertBoxes.h"
#include "toolkit/ui/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>

using namespace quillmere;

TSaverMain* SaverMain = nullptr;
bool tickBusy = false;

TSaverMain::TSaverMain(QWidget* owner) : Form(owner), ui(std::make_unique<Ui::SaverMain>()) {
    ui->setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    Image1()->OnMouseDown = [this](Qt::MouseButton button) { Image1MouseDown(button); };
    Image1()->OnMouseMove = [this] { Image1MouseMove(); };
    qApp->installEventFilter(this); // ForgetMovementMadeForPress

    lastMouseX = -1;
    lastMouseY = -1;
    // The library lease, the settings, the show options and the order; a failure gives back what
    // was taken.
    engine = std::make_unique<ShowEngine>(ShowEngine::Lease::UseLoadedOrLoad);
    lockOnEnd = !owner && engine->Options().lock; // the dialog's preview never locks
    const ShowViewTimers timers = SetUpShowView(
        this, Image1(), *engine, [this] { TimerTimer(); }, [this] { TimerTime(); });
    Timer = timers.image;
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->SetInterval(100);
    Timer1 = timers.clock;
    Timer1->setObjectName(QStringLiteral("Timer1"));
    engine->OnShow = [this](const JpegImage* picture) { Image1()->SetPicture(picture); };
    Image1()->OnDeviceSizeChange = [this](QSize) { TellView(); };
    FormCreate(); // a failure here destroys the engine, which gives the library back
}

// Defined here, where the generated Ui::SaverMain is complete; the header only declares it, and
// the unique_ptr needs the full type to delete it.
TSaverMain::~TSaverMain() = default;

PictureArea* TSaverMain::Image1() const {
    return ui->Image1;
}

ClockLabel* TSaverMain::LabelTime() const {
    return ui->LabelTime;
}

void TSaverMain::FormCreate() {
    SetApplicationTitle(ProductConstants.ProductTitle);
    SetCaption(ProductConstants.ProductTitle);
    TimeImages(*Timer, *engine);
    MakeFullScreenWindow(this, PrimaryScreenGeometry());
    PlacePictureArea(); // a window not yet shown gets no resize event
    HideCursorOver(this);
    RunClockSteps();
    TimerTimer();
}

void TSaverMain::RunClockSteps() {
    const bool clockOn = engine->Settings().showClock != 0;
    ShowClock(*LabelTime(), *Timer1, clockOn);
    if (!clockOn)
        return;
    TimerTime();
    PlaceClock(*LabelTime(), *engine, width(), height());
}

void TSaverMain::TimerTimer() {
    if (tickBusy)
        return;
    // The step asks for the picture and returns: nothing in it waits, and a failure in it ends the
    // program, so the flag needs no unwinding.
    tickBusy = true;
    ShowCurrentImage();
    tickBusy = false;
}

void TSaverMain::ShowCurrentImage() {
    engine->Step();
}

void TSaverMain::TimerTime() {
    TellTime(*LabelTime(), *engine);
}

void TSaverMain::FormKeyDown() {
    if (engine->Settings().exitOnKey != 0)
        EndByInput();
}

void TSaverMain::Image1MouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton && engine->Settings().exitOnLeftClick != 0)
        EndByInput();
    if (button == Qt::RightButton && engine->Settings().exitOnRightClick != 0)
        EndByInput();
}

void TSaverMain::EndByInput() {
    if (!lockOnEnd)
        return Close();
    if (lockRequested)
        return;
    lockRequested = true;
    // The show stays over the desktop until the lock screen is over it, or the locker has had
    // its time: the desktop is never seen unlocked.
    LockSession(this, [this](bool) { Close(); });
}

void TSaverMain::Image1MouseMove() {
    const QPoint position = CursorScreenPosition();
    if (engine->Settings().exitOnMouseMove != 0 && lastMouseX != -1 &&
        (position.x() != lastMouseX || position.y() != lastMouseY))
        EndByInput();
    lastMouseX = position.x();
    lastMouseY = position.y();
}

bool TSaverMain::eventFilter(QObject* watched, QEvent* event) {
    ForgetMovementMadeForPress(event);
    return Form::eventFilter(watched, event);
}

// Relies on running before Image1MouseMove: at the first movement lastMouseX is still -1, so its
// time is kept. A movement stamped 7000 followed by a press stamped 7000 clears the record; a
// press stamped 7450 leaves it. An empty firstMovementTime equals no timestamp, so a press without
// such a movement changes nothing.
void TSaverMain::ForgetMovementMadeForPress(const QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (lastMouseX == -1)
            firstMovementTime = static_cast<const QMouseEvent*>(event)->timestamp();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (firstMovementTime == static_cast<const QMouseEvent*>(event)->timestamp()) {
            lastMouseX = -1;
            lastMouseY = -1;
        }
        firstMovementTime.reset();
    }
}

// The timer stops before the engine closes, so that no further image tick asks a closed engine for
// a picture.
void TSaverMain::FormClose() {
    Timer->SetEnabled(false);
    engine->Close(); // stops its decodes; frees the library when it loaded it
}

void TSaverMain::keyPressEvent(QKeyEvent* event) {
    const bool focusKey = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!focusKey)
        FormKeyDown();
    // Alt+F4 always ends the show; with the lock asked for, it locks first like any other input.
    const bool closeKey = event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier);
    if (lockOnEnd && closeKey)
        return EndByInput();
    Form::keyPressEvent(event);
}

void TSaverMain::mousePressEvent(QMouseEvent* event) {
    // The two bands: the window itself takes presses that fall outside the picture area.
    Image1MouseDown(event->button());
    event->accept();
}

void TSaverMain::resizeEvent(QResizeEvent* event) {
    PlacePictureArea();
    Form::resizeEvent(event);
}

void TSaverMain::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // A first picture decoded before the window came up is on screen only from now on; one still
    // awaited restarts the countdown when it comes.
    if (!event->spontaneous() && !engine->Awaiting())
        Timer->Restart();
    ActivateFullScreenWindow(this);
    // An error box over the show must not keep the user who comes back from ending it.
    PassAlertBoxInputTo(this);
    if (!parentWidget())
        HoldScreensAndInput(
            this, engine->Options().everyScreen ? engine.get() : nullptr,
            [this](Qt::MouseButton button) { Image1MouseDown(button); },
            [this] { Image1MouseMove(); });
}

// A 1920 x 1080 window gives an area 1920 x 1038 at (0, 22).
void TSaverMain::PlacePictureArea() {
    const PixelRect area = PictureAreaRect(width(), height());
    Image1()->setGeometry(area.left, area.top, area.width, area.height);
    TellView(); // before the first picture, and after each change
}

void TSaverMain::TellView() {
    const QSize devicePixels = Image1()->DeviceSize();
    if (engine)
        engine->SetView(AreaView(*engine, devicePixels));
}
