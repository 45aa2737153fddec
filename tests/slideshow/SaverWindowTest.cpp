// The slideshow window on Qt's offscreen platform: construction, ticks, drawing, the clock, the
// exit triggers, ownership of the library and the modal preview run.
#include "SaverFixtures.h"

#include "data/Config.h"
#include "data/layout/ClockPlacement.h"
#include "data/layout/PictureLayout.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/FittedPicture.h"
#include "slideshow/PictureArea.h"
#include "slideshow/Saver.h"
#include "slideshow/ShowEngine.h"
#include "slideshow/THackMain.h"
#include "startup/Entry.h"
#include "toolkit/display/Screen.h"
#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/ui/Application.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <set>

using namespace quillmere;

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// The library, the settings and the tick flag are global and outlive a window, so each test has to
// start from the same state. A failed QVERIFY leaves its test function early, which is why the
// reset is done here and not at the end of the tests.
void ResetProgramState() {
    if (ImageLibrary.IsLoaded())
        FreeImageLibrary();
    ResetSettings();
    tickBusy = false;
}

// Four images whose widths tell them apart: 40, 50, 60 and 70 pixels.
std::vector<JpegBytes> FourImages() {
    return {SolidJpeg(40, 30, Red), SolidJpeg(50, 30, Red), SolidJpeg(60, 30, Red),
            SolidJpeg(70, 30, Red)};
}

// Gives the width of the picture itself, which stays the same when only a part of it was decoded.
// The result is -1 when the area has no picture, a value that no picture's width can equal.
int ShownWidth(const TSaverMain& window) {
    const JpegImage* picture = window.Image1()->Picture();
    return picture ? picture->Width() : -1;
}

// Pictures are decoded on workers and shown from the event loop: waits until the picture that the
// last tick asked for is in the area (or black, when it failed).
[[nodiscard]] bool Settled(const ShowEngine& engine) {
    // Waiting runs the event loop, through which the results arrive; a plain sleep would never see
    // them. The result is false after 60 seconds, so callers check it with QVERIFY.
    return QTest::qWaitFor([&engine] { return !engine.Awaiting(); }, 60000);
}

// Accepts every error box that opens, keeping its text.
class ErrorBoxes {
public:
    ErrorBoxes() {
        QObject::connect(&dismiss, &QTimer::timeout, &dismiss, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                reports << box->text();
                box->accept();
            }
        });
        dismiss.start(5);
    }
    QStringList reports;

private:
    // Declared after `reports`, so it is destroyed first and no timeout can reach a list that is
    // already gone.
    QTimer dismiss;
};

// One value per row of the exit trigger table. Perform turns it into events, so the table can name
// an input that takes several events or a particular target.
enum class Input {
    KeyA,
    Tab,
    ShiftTab,
    CtrlTab,
    AltTab,
    AltKey,
    ShiftKey,
    F10,
    AltF4,
    LeftOnArea,
    RightOnArea,
    MiddleOnArea,
    LeftOnBand,
    RightOnBand,
    LeftOnClock,
    MoveOnceOverArea,
    MoveTwiceInPlace,
    MoveThenMoveAway,
    MoveYOnly,
    MoveOverBand,
    PressThenMove,
    PressThenMoveTwice,
};

// One key press as the window system delivers it, with its modifiers already held (QTest would
// press the modifier keys first, and those count as keys of their own).
void SendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // sendEvent returns after the event has been handled, so callers can check the outcome without
    // running the event loop. No release follows the press.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
}

// Moves the cursor and sends an event with the same position, so the two agree whichever of them
// the window reads. The event is given no timestamp, which leaves it at zero and apart from the
// stamped press in Perform.
void SendMove(QWidget* target, QPoint cursor) {
    QCursor::setPos(cursor);
    const QPointF local = target->mapFromGlobal(QPointF(cursor));
    QMouseEvent move(QEvent::MouseMove, local, QPointF(cursor), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
}

// Sends the events for one input to the widget that would get them: keys to the window, clicks and
// moves to the picture area, a band or the clock. The points on the bands rely on the layout of 22
// rows above the area and 20 below it.
void Perform(TSaverMain& window, Input input) {
    PictureArea* area = window.Image1();
    const QPoint inArea = area->rect().center();
    switch (input) {
    case Input::KeyA:
        SendKey(&window, Qt::Key_A);
        break;
    case Input::Tab:
        SendKey(&window, Qt::Key_Tab);
        break;
    case Input::ShiftTab:
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, and not as Key_Tab with a
        // modifier.
        SendKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Input::CtrlTab:
        SendKey(&window, Qt::Key_Tab, Qt::ControlModifier);
        break;
    case Input::AltTab:
        SendKey(&window, Qt::Key_Tab, Qt::AltModifier);
        break;
    case Input::AltKey:
        SendKey(&window, Qt::Key_Alt, Qt::AltModifier);
        break;
    case Input::ShiftKey:
        SendKey(&window, Qt::Key_Shift, Qt::ShiftModifier);
        break;
    case Input::F10:
        SendKey(&window, Qt::Key_F10);
        break;
    case Input::AltF4:
        SendKey(&window, Qt::Key_F4, Qt::AltModifier);
        break;
    case Input::LeftOnArea:
        QTest::mousePress(area, Qt::LeftButton, {}, inArea);
        break;
    case Input::RightOnArea:
        QTest::mousePress(area, Qt::RightButton, {}, inArea);
        break;
    case Input::MiddleOnArea:
        QTest::mousePress(area, Qt::MiddleButton, {}, inArea);
        break;
    case Input::LeftOnBand:
        // Row 10 lies in the top band, above the area's first row at 22, so the window itself gets
        // the press.
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(300, 10));
        break;
    case Input::RightOnBand:
        QTest::mousePress(&window, Qt::RightButton, {}, QPoint(300, window.height() - 5));
        break;
    case Input::LeftOnClock:
        QTest::mousePress(window.LabelTime(), Qt::LeftButton, {}, QPoint(2, 2));
        break;
    case Input::MoveOnceOverArea:
        SendMove(area, QPoint(100, 100));
        break;
    case Input::MoveTwiceInPlace:
        // The first movement is recorded and the second finds the same position, so neither counts
        // as the mouse having moved.
        SendMove(area, QPoint(100, 100));
        SendMove(area, QPoint(100, 100));
        break;
    case Input::MoveThenMoveAway:
        SendMove(area, QPoint(100, 100));
        SendMove(area, QPoint(101, 100));
        break;
    case Input::MoveYOnly:
        SendMove(area, QPoint(100, 100));
        // Only y differs from the recorded position, which shows that both coordinates are
        // compared.
        SendMove(area, QPoint(100, 130));
        break;
    case Input::MoveOverBand:
        // The two positions differ, so over the picture area this pair would count as a move. Here
        // they go to the window itself, in the rows of the top band.
        SendMove(&window, QPoint(100, 5));
        SendMove(&window, QPoint(140, 8));
        break;
    case Input::PressThenMove:
    case Input::PressThenMoveTwice: {
        // What the toolkit delivers for a press where it has seen no movement yet: a movement
        // there, stamped with the press's time, then the press.
        const QPointF global(area->mapToGlobal(inArea));
        QCursor::setPos(global.toPoint());
        QMouseEvent made(QEvent::MouseMove, QPointF(inArea), global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // The equal timestamps are what mark this movement as part of the press. If it were
        // recorded as a real one, the move to (100, 100) below would already be the second and
        // would close the window; the table expects that move to be recorded only.
        made.setTimestamp(1000);
        QCoreApplication::sendEvent(area, &made);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(inArea), global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        press.setTimestamp(1000);
        QCoreApplication::sendEvent(area, &press);
        SendMove(area, QPoint(100, 100));
        if (input == Input::PressThenMoveTwice)
            SendMove(area, QPoint(101, 100));
        break;
    }
    }
}

} // namespace

// Lets the enum travel through the QTest data table and QFETCH. The macro has to stand at global
// scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Input)

class SaverWindowTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this before each test function and before each row of a data table, and cleanup
    // after each.
    void init() { ResetProgramState(); }
    // The files go as well, so that a test that writes no library really finds none.
    void cleanup() {
        ResetProgramState();
        RemoveLibrary();
        RemoveSettings();
    }

    // Follows one window from construction through two full steps of its order, then checks that a
    // tick inside another tick has no effect. The settings must be on disk before the window is
    // constructed, because the window reads them then.
    void constructionLoadsTheLibraryReadsSettingsAndShowsTheFirstImage() {
        WriteLibrary(FourImages());
        SettingsRecord settings = QuietSettings();
        // With images 0 and 2 off, the order holds positions 1 and 3, whose widths are 50 and 70.
        settings.imageEnabled[0] = 0;
        settings.imageEnabled[2] = 0;
        settings.intervalSeconds = 7;
        WriteSettings(settings, 4);

        TSaverMain window(nullptr);
        QVERIFY(ImageLibrary.IsLoaded());
        QVERIFY(window.OwnsLibrary());
        QCOMPARE(SaverSettings.intervalSeconds, 7);
        QCOMPARE(window.Order().count, 2);
        QCOMPARE(window.Order().entries[0], 1);
        QCOMPARE(window.Order().entries[1], 3);
        QVERIFY(Settled(window.Engine()));
        QCOMPARE(ShownWidth(window), 50);
        // The index is that of the entry to show next: 1 after the first picture, back to 0 after
        // the second, and 1 again after the order has gone round.
        QCOMPARE(window.CurrentIndex(), 1);
        // -1 stands for no movement seen yet, so the first real movement has nothing to be
        // compared with.
        QCOMPARE(window.LastMouseX(), -1);
        QCOMPARE(window.LastMouseY(), -1);
        QCOMPARE(window.ImageTimer().Interval(), 7000);
        QVERIFY(window.ImageTimer().IsRunning());
        QCOMPARE(ApplicationTitle(), std::string("Quillmere"));
        QCOMPARE(window.windowTitle(), QString("Quillmere"));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(window.cursor().shape(), Qt::BlankCursor);

        const QRect screen = PrimaryScreenGeometry();
        QCOMPARE(window.geometry(), screen);
        // The 42 rows taken from the screen's height are the band of 22 above the area and the 20
        // below it.
        QCOMPARE(window.Image1()->geometry(), QRect(0, 22, screen.width(), screen.height() - 42));

        window.TimerTimer();
        QVERIFY(Settled(window.Engine()));
        QCOMPARE(ShownWidth(window), 70);
        QCOMPARE(window.CurrentIndex(), 0);
        window.TimerTimer();
        QVERIFY(Settled(window.Engine()));
        QCOMPARE(ShownWidth(window), 50);

        // The flag stays set when this test ends; cleanup clears it before the next one.
        tickBusy = true; // a tick that starts inside another returns at once
        window.TimerTimer();
        QCOMPARE(ShownWidth(window), 50);
        QCOMPARE(window.CurrentIndex(), 1);
    }

    void picturesAreCentredAtTheirOwnSizeAndClipped() {
        // In device pixels: one image pixel is one device pixel whatever the device-pixel ratio
        // (ctest runs this once more with QT_SCALE_FACTOR=2).
        const qreal ratio = qApp->devicePixelRatio();
        // Makes sure that the scaled run really is scaled; otherwise it would repeat the plain run
        // and prove nothing.
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2")
            QCOMPARE(ratio, 2.0);
        const QRect screen = PrimaryScreenGeometry();
        const PixelRect logicalArea = PictureAreaRect(screen.width(), screen.height());
        // Layout works in logical pixels and pictures in device pixels, so the area is converted
        // here before any picture position is worked out from it.
        const QSize area(qRound(logicalArea.width * ratio), qRound(logicalArea.height * ratio));
        // A small picture, then one 40 columns wider than the area whose left 32 columns are red.
        WriteLibrary({SolidJpeg(64, 48, Red), SplitJpeg(area.width() + 40, 40, 32, Red, Blue)});
        WriteSettings(QuietSettings(), 2);
        TSaverMain window(nullptr);
        QVERIFY(Settled(window.Engine()));

        QImage shot = window.Image1()->grab().toImage();
        QCOMPARE(shot.size(), area);
        const PixelPoint corner = CentredPictureCorner(area.width(), area.height(), 64, 48);
        QVERIFY(ColourNear(shot, corner.x + 2, corner.y + 2, Red));
        // The samples lie two pixels inside the last column, 63, and the last row, 47. The three
        // below lie just outside the edges and must be exactly black, so a shift by one pixel
        // shows up there.
        QVERIFY(ColourNear(shot, corner.x + 61, corner.y + 45, Red));
        QVERIFY(ColourNear(shot, corner.x - 1, corner.y + 10, Qt::black, 0));
        QVERIFY(ColourNear(shot, corner.x + 10, corner.y + 48, Qt::black, 0));
        QVERIFY(ColourNear(shot, corner.x + 64, corner.y + 10, Qt::black, 0));
        QVERIFY(ColourNear(shot, 0, 0, Qt::black, 0));

        window.TimerTimer(); // the wide picture replaces the small one completely
        QVERIFY(Settled(window.Engine()));
        shot = window.Image1()->grab().toImage();
        // The picture is 40 columns wider than the area, so its corner is at -20 and 20 columns
        // are cut on each side. Of its 32 red columns, numbers 20 to 31 remain and fill area
        // columns 0 to 11.
        const int top = (area.height() - 40) / 2;
        QVERIFY(ColourNear(shot, 2, top + 20, Red));   // picture column 22
        QVERIFY(ColourNear(shot, 20, top + 20, Blue)); // picture column 40
        QVERIFY(ColourNear(shot, area.width() - 1, top + 20, Blue));
        // This point was red under the first picture. The new one is 8 rows lower in height and
        // starts 4 rows further down, so the point now lies two rows above it and would show any
        // remains of the old picture.
        QVERIFY(ColourNear(shot, corner.x + 2, corner.y + 2, Qt::black, 0));
        QVERIFY(ColourNear(shot, 2, top - 1, Qt::black, 0));
        QVERIFY(ColourNear(shot, 2, top + 40, Qt::black, 0));
    }

    // A picture larger than the area is decoded only where it shows, and the area shows exactly
    // what a whole decode drawn centred would; when the area changes, the part follows it.
    void onlyTheVisiblePartIsDecodedAndItDrawsAsTheWholePicture() {
        const qreal ratio = qApp->devicePixelRatio();
        const QRect screen = PrimaryScreenGeometry();
        const auto deviceArea = [ratio](int windowWidth, int windowHeight) {
            const PixelRect logical = PictureAreaRect(windowWidth, windowHeight);
            return QSize(qRound(logical.width * ratio), qRound(logical.height * ratio));
        };
        QSize area = deviceArea(screen.width(), screen.height());
        // The odd surplus tests the rounding of the centring: of 301 extra columns 150 are cut on
        // the left and 151 on the right, and of 157 extra rows 78 above and 79 below.
        const QSize size(area.width() + 301, area.height() + 157);
        // In noise neighbouring pixels differ, so a part that is off by one column or row cannot
        // match the reference.
        const JpegBytes large = NoiseJpeg(size.width(), size.height());
        const QImage whole = DecodeJpeg(large, false);
        WriteLibrary({large});
        WriteSettings(QuietSettings(), 1);
        TSaverMain window(nullptr);
        window.show();
        // Compares the decoded part's size and place with the layout functions, then the drawn
        // area with the same rectangle cut from the whole decode.
        const auto showsItsPart = [&window, &whole, &size](QSize shownArea) {
            const PixelRect part = VisiblePicturePart(shownArea.width(), shownArea.height(),
                                                      size.width(), size.height());
            const JpegImage* shown = window.Image1()->Picture();
            QVERIFY(shown != nullptr);
            QCOMPARE(shown->BitmapSize(), QSize(part.width, part.height));
            QCOMPARE(shown->Place(), (BitmapPlace{part.left, part.top, 1}));
            const QImage shot = window.Image1()->grab().toImage();
            QCOMPARE(shot.size(), shownArea);
            // Both sides are brought to one pixel format, so that the comparison is about colours
            // and not about how they are stored. No tolerance is allowed here.
            QCOMPARE(shot.convertToFormat(QImage::Format_RGB32),
                     whole.copy(part.left, part.top, part.width, part.height)
                         .convertToFormat(QImage::Format_RGB32));
        };
        QVERIFY(Settled(window.Engine()));
        showsItsPart(area);
        // QVERIFY and QCOMPARE return from the lambda alone, so the test has to ask for the
        // failure and stop by itself.
        if (QTest::currentTestFailed())
            return;

        // Narrower and lower, then wider than the screen: each time the part that shows, and
        // the same tick's picture (the order has one).
        for (const QSize windowSize : {QSize(screen.width() - 260, screen.height() - 90),
                                       QSize(screen.width() + 120, screen.height() + 40)}) {
            // The picture stays larger than the area in both sizes: at a ratio of 2 the wider
            // window gains 240 device columns, fewer than the 301 to spare, and 80 rows of the
            // 157.
            window.resize(windowSize);
            area = deviceArea(windowSize.width(), windowSize.height());
            QTRY_COMPARE_WITH_TIMEOUT(window.Image1()->DeviceSize(), area, 10000);
            QVERIFY(Settled(window.Engine()));
            // The old part can stay on show until the new one is decoded, so the wait is for a
            // bitmap of the new size and not for just any picture.
            QTRY_VERIFY_WITH_TIMEOUT(window.Image1()->Picture() &&
                                         window.Image1()->Picture()->BitmapSize() ==
                                             QSize(std::min(area.width(), size.width()),
                                                   std::min(area.height(), size.height())),
                                     60000);
            showsItsPart(area);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void intervals_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("running");
        QTest::newRow("ten seconds") << 10 << 10000 << true;
        QTest::newRow("zero keeps the first picture") << 0 << 0 << false;
        QTest::newRow("negative never fires") << -3 << 0 << false;
        // 4294968 seconds are 4294968000 ms, just past 2^32; wrapped to 32 bits that would be an
        // interval of 704 ms. The expected value is the largest signed 32-bit number.
        QTest::newRow("beyond 32 bits is the longest") << 4294968 << 2147483647 << true;
    }
    void intervals() {
        QFETCH(int, seconds);
        QFETCH(int, interval);
        QFETCH(bool, running);
        WriteLibrary(FourImages());
        SettingsRecord settings = QuietSettings();
        settings.intervalSeconds = seconds;
        WriteSettings(settings, 4);
        TSaverMain window(nullptr);
        QCOMPARE(window.ImageTimer().Interval(), interval);
        // An interval of zero must leave the timer stopped, since a running Qt timer with that
        // interval would fire on every pass of the event loop.
        QCOMPARE(window.ImageTimer().IsRunning(), running);
        QVERIFY(Settled(window.Engine()));
        QCOMPARE(ShownWidth(window), 40); // the first picture is there in every case
    }

    // Three ways to reach an order without entries: no file, a file without images, and four
    // images that are all switched off.
    void emptyOrderShowsBlackAndTheClock_data() {
        QTest::addColumn<bool>("libraryFile");
        QTest::addColumn<bool>("flagsOff");
        QTest::newRow("no library file") << false << false;
        QTest::newRow("library of no image") << true << false;
        QTest::newRow("every flag off") << true << true;
    }
    void emptyOrderShowsBlackAndTheClock() {
        QFETCH(bool, libraryFile);
        QFETCH(bool, flagsOff);
        if (libraryFile)
            WriteLibrary(flagsOff ? FourImages() : std::vector<JpegBytes>{});
        SettingsRecord settings = QuietSettings();
        settings.showClock = 1;
        if (flagsOff)
            settings.imageEnabled.fill(0);
        WriteSettings(settings, flagsOff ? 4 : 0);

        TSaverMain window(nullptr);
        QCOMPARE(window.Order().count, 0);
        QVERIFY(!window.Image1()->HasPicture());
        // Ticks on an empty order have nothing to step through, and the index must stay at 0.
        window.TimerTimer();
        window.TimerTimer();
        QCOMPARE(window.CurrentIndex(), 0);
        const QImage shot = window.Image1()->grab().toImage();
        QVERIFY(ColourNear(shot, shot.width() / 2, shot.height() / 2, Qt::black, 0));
        // isHidden tells whether the label itself was hidden. isVisible would be false here in any
        // case, because the window has not been shown.
        QVERIFY(!window.LabelTime()->isHidden());
        QVERIFY(!window.LabelTime()->text().isEmpty());
    }

    void clockOffIsNeverRenderedOrShown() {
        WriteLibrary(FourImages());
        WriteSettings(QuietSettings(), 4);
        TSaverMain window(nullptr);
        window.show();
        // Showing a window also shows its children, except those that were hidden explicitly, so
        // this holds only if the label was hidden by itself.
        QVERIFY(window.LabelTime()->isHidden());
        QVERIFY(!window.ClockTimer().IsRunning());
        QCOMPARE(window.LabelTime()->text(), QString("00:00")); // the design's text, untouched
        QCOMPARE(window.LabelTime()->pos(), QPoint(4, 4));
    }

    void clockPlacesOnceByPosition_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("pattern");
        const QString time = "^\\d{1,2}:\\d\\d$";
        const QString seconds = "^\\d{1,2}:\\d\\d:\\d\\d$";
        QTest::newRow("left-top") << 0 << 2 << seconds;
        QTest::newRow("right-top") << 1 << 0 << time;
        QTest::newRow("left-bottom") << 2 << 0 << time;
        QTest::newRow("right-bottom") << 3 << 0 << time;
        QTest::newRow("centre of top") << 4 << 0 << time;
        QTest::newRow("centre of bottom") << 5 << 0 << time;
        QTest::newRow("6 keeps the design place") << 6 << 0 << time;
        QTest::newRow("-1 keeps the design place") << -1 << 0 << time;
        QTest::newRow("format beyond the table shows row 0") << 0 << 36 << time;
        QTest::newRow("negative format shows row 0") << 0 << -7 << time;
    }
    void clockPlacesOnceByPosition() {
        QFETCH(int, position);
        QFETCH(int, format);
        QFETCH(QString, pattern);
        WriteLibrary(FourImages());
        SettingsRecord settings = QuietSettings();
        settings.showClock = 1;
        settings.clockPosition = position;
        settings.clockFormat = format;
        WriteSettings(settings, 4);
        TSaverMain window(nullptr);

        ClockLabel* label = window.LabelTime();
        QVERIFY(!label->isHidden());
        QVERIFY(window.ClockTimer().IsRunning());
        QCOMPARE(window.ClockTimer().Interval(), 1000);
        // The pattern is the case's (a fetched column), so the expression cannot be a static one.
        const QRegularExpression re(pattern);
        const auto hit = re.match(label->text()); // clazy:exclude=use-static-qregularexpression
        QVERIFY2(hit.hasMatch(), qPrintable(label->text()));
        // Automatic size: the text's width, and the 15-pixel line of Arial at 12 pixels.
        QCOMPARE(label->width(), label->sizeHint().width());
        QCOMPARE(label->height(), 15);

        const int W = window.width(), H = window.height(), w = label->width(), h = label->height();
        const QPoint expected[] = {{2, 2},           {W - w - 2, 2},
                                   {2, H - h - 2},   {W - w - 2, H - h - 2},
                                   {(W - w) / 2, 2}, {(W - w) / 2, H - h - 2}};
        QCOMPARE(label->pos(), position >= 0 && position <= 5 ? expected[position] : QPoint(4, 4));

        // Later texts resize the label but never move it.
        const QPoint placed = label->pos();
        label->SetCaption("12:00:00   31.12.2005 and more");
        QCOMPARE(label->pos(), placed);
        QVERIFY(label->width() > w);
        window.TimerTime();
        QCOMPARE(label->pos(), placed);
        QCOMPARE(label->width(), w);
    }

    void clockLabelLooksAsDesigned() {
        WriteLibrary(FourImages());
        SettingsRecord settings = QuietSettings();
        settings.showClock = 1;
        WriteSettings(settings, 4);
        TSaverMain window(nullptr);
        ClockLabel* label = window.LabelTime();
        QCOMPARE(label->font().pixelSize(), 12);
        QCOMPARE(label->font().family(), QString("Arial"));
        QVERIFY(label->autoFillBackground());
        const QImage shot = label->grab().toImage();
        // Smoothed glyph edges blend yellow with the black background, so one pixel close to full
        // yellow is enough.
        bool yellow = false;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                yellow = yellow || ColourNear(shot, x, y, QColor(255, 255, 0), 8);
        QVERIFY(yellow);
        // The corner pixel belongs to the label's filled background and not to a glyph.
        QVERIFY(ColourNear(shot, 0, 0, Qt::black, 0));
        // In front of the picture area.
        QCOMPARE(window.childAt(label->geometry().center()), static_cast<QWidget*>(label));
    }

    void exitTriggers_data() {
        QTest::addColumn<int>("flags"); // 1 key, 2 left, 4 right, 8 move
        QTest::addColumn<bool>("clock");
        QTest::addColumn<Input>("input");
        QTest::addColumn<bool>("closes");
        QTest::newRow("key") << 1 << false << Input::KeyA << true;
        // The rows for a trigger that is off turn on the other three, so that only the missing one
        // can keep the window open: 14 is 2 + 4 + 8, 13 is 1 + 4 + 8, 11 is 1 + 2 + 8 and 7 is 1 +
        // 2 + 4.
        QTest::newRow("key, exit on key off") << 14 << false << Input::KeyA << false;
        QTest::newRow("tab") << 1 << false << Input::Tab << false;
        QTest::newRow("shift+tab") << 1 << false << Input::ShiftTab << false;
        // Plain Tab and Shift+Tab do not close the window even with exit on key on, but Tab with
        // Ctrl or Alt counts as any other key.
        QTest::newRow("ctrl+tab") << 1 << false << Input::CtrlTab << true;
        QTest::newRow("alt+tab") << 1 << false << Input::AltTab << true;
        QTest::newRow("alt alone") << 1 << false << Input::AltKey << true;
        QTest::newRow("shift alone") << 1 << false << Input::ShiftKey << true;
        QTest::newRow("F10") << 1 << false << Input::F10 << true;
        // Alt+F4 closes the window without the help of any flag, so the show can be left whatever
        // the settings say.
        QTest::newRow("alt+F4, every trigger off") << 0 << false << Input::AltF4 << true;
        QTest::newRow("left on the area") << 2 << false << Input::LeftOnArea << true;
        QTest::newRow("left on the area, off") << 13 << false << Input::LeftOnArea << false;
        QTest::newRow("right on the area") << 4 << false << Input::RightOnArea << true;
        QTest::newRow("right on the area, off") << 11 << false << Input::RightOnArea << false;
        QTest::newRow("middle never") << 15 << false << Input::MiddleOnArea << false;
        QTest::newRow("left on the bare band") << 2 << false << Input::LeftOnBand << true;
        QTest::newRow("right on the bottom band") << 4 << false << Input::RightOnBand << true;
        // Every trigger is on, and still a press on the clock label does not close the window.
        QTest::newRow("left on the shown clock") << 15 << true << Input::LeftOnClock << false;
        QTest::newRow("first move only records") << 8 << false << Input::MoveOnceOverArea << false;
        QTest::newRow("move without moving") << 8 << false << Input::MoveTwiceInPlace << false;
        QTest::newRow("second move elsewhere") << 8 << false << Input::MoveThenMoveAway << true;
        QTest::newRow("second move, y only") << 8 << false << Input::MoveYOnly << true;
        QTest::newRow("move, exit on move off") << 7 << false << Input::MoveThenMoveAway << false;
        QTest::newRow("moves over a band") << 15 << false << Input::MoveOverBand << false;
        QTest::newRow("a press's own movement, then a move")
            << 8 << false << Input::PressThenMove << false;
        QTest::newRow("a press's own movement, then two moves")
            << 8 << false << Input::PressThenMoveTwice << true;
    }
    void exitTriggers() {
        QFETCH(int, flags);
        QFETCH(bool, clock);
        QFETCH(Input, input);
        QFETCH(bool, closes);
        WriteLibrary(FourImages());
        SettingsRecord settings = QuietSettings();
        // Takes the flags apart bit by bit: 13 is binary 1101, which gives key 1, left 0, right 1
        // and move 1.
        settings.exitOnKey = flags & 1;
        settings.exitOnLeftClick = (flags >> 1) & 1;
        settings.exitOnRightClick = (flags >> 2) & 1;
        settings.exitOnMouseMove = (flags >> 3) & 1;
        settings.showClock = clock ? 1 : 0;
        settings.clockPosition = 0;
        WriteSettings(settings, 4);
        TSaverMain window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing the window must not have recorded a movement, or the first move of a row would
        // already count as the second.
        QCOMPARE(window.LastMouseX(), -1);

        Perform(window, input);
        // The three outcomes go together: a window that closes hides, frees its library and
        // disables its image timer, and one that stays open does none of these.
        QCOMPARE(!window.isVisible(), closes);
        QCOMPARE(!ImageLibrary.IsLoaded(), closes); // the owner frees it when it closes
        QCOMPARE(!window.ImageTimer().Enabled(), closes);
        if (input == Input::MoveOnceOverArea || input == Input::PressThenMove) {
            // The recorded position is in screen coordinates. Inside the area, which starts 22
            // rows down in a window at the screen's origin, the same y would be 78.
            QCOMPARE(window.LastMouseX(), 100);
            QCOMPARE(window.LastMouseY(), 100);
        }
    }

    // Closing is asked for three times, by two keys and by a direct call, with the library loaded
    // again after the first. Only the first may free anything, although the window once owned the
    // library.
    void closingFreesTheOwnedLibraryExactlyOnce() {
        WriteLibrary(FourImages());
        SettingsRecord settings = QuietSettings();
        settings.exitOnKey = 1;
        settings.exitOnLeftClick = 1;
        WriteSettings(settings, 4);
        TSaverMain window(nullptr);
        window.show();
        QVERIFY(Settled(window.Engine()));
        // The pointer is kept across the closing on purpose and is read again at the end, while
        // the window still exists.
        const JpegImage* shown = window.Image1()->Picture();
        QVERIFY(shown);
        QTest::keyClick(&window, Qt::Key_A);
        QVERIFY(!ImageLibrary.IsLoaded());
        // Someone loads the library again; later close requests must not free it.
        LoadImageLibrary();
        QTest::keyClick(&window, Qt::Key_B);
        window.Close();
        QVERIFY(ImageLibrary.IsLoaded());
        // The picture on screen is the window's own and outlives the library it came from.
        QCOMPARE(shown->Width(), 40);
        QVERIFY(!shown->Bitmap(false).isNull());
    }

    void previewRunsModallyOnTheDialogsLibrary() {
        WriteLibrary(FourImages());
        SettingsRecord settings = QuietSettings();
        settings.exitOnKey = 1;
        settings.randomOrder = 1;
        WriteSettings(settings, 4);
        // The library is loaded before the preview is constructed, so it belongs to the dialog's
        // side and must still be loaded when the preview has closed.
        LoadImageLibrary();
        QWidget dialog;
        dialog.show();

        for (int run = 0; run < 2; ++run) {
            // A copy of the generator predicts the shuffled order without moving the real one on.
            // If the preview then drew one number more or fewer than the copy, the two states
            // compared below would differ.
            RandomGenerator expectedRandom = ProgramRandom;
            ShowOrder expected;
            BuildShowOrder(expected, SaverSettings.imageEnabled, 4, true, expectedRandom);

            auto* preview = new TSaverMain(&dialog);
            SaverMain = preview;
            QVERIFY(!preview->OwnsLibrary());
            // The second preview continues the generator where the first stopped.
            QCOMPARE(ProgramRandom.state, expectedRandom.state);
            QVERIFY(std::equal(expected.entries.begin(), expected.entries.begin() + 4,
                               preview->Order().entries.begin()));
            // Set up before ShowModal, which does not return until the preview closes; the keys
            // are sent from inside its modal loop. With the preview as context, the call is
            // dropped if the preview is gone by then.
            QTimer::singleShot(50, preview, [preview] {
                QTest::keyClick(preview, Qt::Key_Space);
                QTest::keyClick(preview, Qt::Key_Escape); // a second request changes nothing
            });
            QCOMPARE(preview->ShowModal(), int(Form::ResultCancel));
            QVERIFY(!preview->isVisible());
            QVERIFY(!preview->ImageTimer().Enabled());
            QVERIFY(ImageLibrary.IsLoaded());
            QVERIFY(dialog.isVisible());
            delete preview;
            // Cleared after the delete so that the global does not point at a destroyed window.
            SaverMain = nullptr;
        }
    }

    // The window's construction and its ticks only ask for pictures: the picture on show stays
    // until the next one is decoded, and a tick that comes before is let go.
    void ticksNeverWaitForADecode() {
        WriteLibrary({SolidJpeg(40, 30, Red), SolidJpeg(60, 30, Blue)});
        WriteSettings(QuietSettings(), 2);
        TSaverMain window(nullptr);
        // This holds even if a worker has finished already, because the event loop has not run
        // since the construction.
        QVERIFY(window.Engine().Awaiting()); // results come only through the event loop
        QVERIFY(!window.Image1()->HasPicture());
        window.TimerTimer();
        // The construction had already moved the index to 1. The tick that came during the wait
        // was let go without a step, so the picture of 40 still gets its turn.
        QCOMPARE(window.CurrentIndex(), 1);
        QVERIFY(Settled(window.Engine()));
        QCOMPARE(ShownWidth(window), 40);

        window.TimerTimer();
        if (window.Engine().Awaiting()) // unless it was decoded ahead already, it is not shown yet
            QCOMPARE(ShownWidth(window), 40);
        QVERIFY(Settled(window.Engine()));
        QCOMPARE(ShownWidth(window), 60);
    }

    // Before the first tick, the view's set-up starts the first picture's decode (a window lays out
    // its clock meanwhile), and again for a view that changes before that tick; the tick then
    // shows the picture at once, decoded for the view it has then.
    void theFirstPictureIsDecodedBeforeTheFirstTickAsksForIt() {
        WriteLibrary({NoiseJpeg(400, 300), SolidJpeg(60, 30, Blue)});
        WriteSettings(QuietSettings(), 2);
        ShowEngine engine(ShowEngine::Lease::UseLoadedOrLoad);
        std::vector<QSize> shown;
        engine.OnShow = [&shown](const JpegImage* picture) {
            shown.push_back(picture ? picture->BitmapSize() : QSize());
        };
        engine.SetView({PictureView::Kind::Centred, 100, 80});
        QVERIFY(engine.DecodingAhead() || engine.HasDecodedAhead());
        engine.SetView({PictureView::Kind::Centred, 200, 100});
        QVERIFY(engine.DecodingAhead() || engine.HasDecodedAhead());
        QTRY_VERIFY_WITH_TIMEOUT(engine.HasDecodedAhead(), 60000);
        QVERIFY(shown.empty()); // it waits for its tick
        engine.Step();
        QVERIFY(!engine.Awaiting());
        QCOMPARE(shown, std::vector<QSize>{QSize(200, 100)}); // the centre of the later view
        QCOMPARE(engine.CurrentIndex(), 1);
        engine.Close();
    }

    // The interval counts from the moment a picture is on screen: the first picture and every
    // picture that comes after its tick (a decode slower than the interval) stay a whole interval,
    // and the order goes on without skipping or repeating an entry. Slow pictures next to a fast
    // one: on a timer that counts from its own start, each slow one would be cut short.
    void eachPictureStaysAWholeIntervalFromWhenItIsShown() {
        WriteLibrary({NoiseJpeg(4000, 3000), SolidJpeg(40, 30, Red), NoiseJpeg(3990, 3000)});
        SettingsRecord settings = QuietSettings();
        settings.intervalSeconds = 1;
        WriteSettings(settings, 3);
        TSaverMain window(nullptr);
        window.show();

        using Clock = std::chrono::steady_clock;
        std::vector<std::pair<int, Clock::time_point>> changes; // width shown, and since when
        QTimer watch;
        watch.setTimerType(Qt::PreciseTimer);
        connect(&watch, &QTimer::timeout, &watch, [&] {
            const int width = ShownWidth(window);
            if (width > 0 && (changes.empty() || changes.back().first != width))
                changes.emplace_back(width, Clock::now());
        });
        watch.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(changes.size() >= 7, 120000);
        watch.stop();

        const std::vector<int> order{4000, 40, 3990, 4000, 40, 3990, 4000};
        for (std::size_t i = 0; i < order.size(); ++i)
            QCOMPARE(changes[i].first, order[i]);
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            const auto shownFor = std::chrono::duration_cast<std::chrono::milliseconds>(
                changes[i + 1].second - changes[i].second);
            // The watch sees each change within a few milliseconds of it, more on a busy machine;
            // a timer that counts from the tick cuts a slow picture by its decode (here several
            // hundred milliseconds).
            QVERIFY2(shownFor.count() >= 1000 - 100,
                     qPrintable(QString("picture %1 (width %2) was shown for %3 ms")
                                    .arg(i)
                                    .arg(order[i])
                                    .arg(shownFor.count())));
        }
    }

    // Closing while a large picture decodes ends the show at once: the decode is stopped, not
    // waited for.
    void closingDuringADecodeDoesNotWaitForIt() {
        const JpegBytes large = NoiseJpeg(3000, 2000);
        WriteLibrary({large});
        WriteSettings(QuietSettings(), 1);
        auto started = std::chrono::steady_clock::now();
        (void)DecodeJpeg(large, false);
        // A whole decode on the same machine is the measure, so the limit below needs no fixed
        // number of milliseconds.
        const auto wholeDecode = std::chrono::steady_clock::now() - started;

        auto* window = new TSaverMain(nullptr);
        window->show();
        // If the decode were over already, the time measured below would say nothing about
        // stopping it.
        QVERIFY(window->Engine().Awaiting());
        started = std::chrono::steady_clock::now();
        window->Close();
        // The window is on the heap so that its destruction falls inside the measured time; a wait
        // for the worker in the destructor would count as well.
        delete window;
        QVERIFY(!ImageLibrary.IsLoaded());
        QVERIFY(std::chrono::steady_clock::now() - started < wholeDecode / 2);
    }

    void theNextPictureIsDecodedAheadAndAnErrorWaitsForItsTurn() {
        WriteLibrary({SolidJpeg(40, 30, Red), OversizedJpeg(40000), SolidJpeg(60, 30, Blue)});
        WriteSettings(QuietSettings(), 3);
        TSaverMain window(nullptr);
        ErrorBoxes boxes;
        const ShowEngine& engine = window.Engine();
        QVERIFY(Settled(engine));
        QCOMPARE(ShownWidth(window), 40);

        // Once the first picture is shown, the next is decoded; it fails, silently for now.
        QTRY_VERIFY_WITH_TIMEOUT(engine.HasDecodedAhead(), 60000);
        QCoreApplication::processEvents();
        QVERIFY(boxes.reports.isEmpty());

        // Its own tick shows black and reports it, once.
        window.TimerTimer();
        QVERIFY(!engine.Awaiting()); // the outcome was there already
        QVERIFY(!window.Image1()->HasPicture());
        QTRY_COMPARE(boxes.reports.size(), 1);
        QVERIFY(boxes.reports[0].startsWith("JPEG error #"));

        // The next one is decoded ahead; its tick shows it at once, the library keeps no pixels.
        QTRY_VERIFY_WITH_TIMEOUT(engine.HasDecodedAhead(), 60000);
        window.TimerTimer();
        QVERIFY(!engine.Awaiting());
        const JpegImage* picture = window.Image1()->Picture();
        QVERIFY(picture && picture->HasBitmap());
        QCOMPARE(picture->Bitmap(false), DecodeJpeg((*ImageLibrary.images)[2].Bytes(), false));
        QVERIFY(!(*ImageLibrary.images)[2].HasBitmap());
        const QImage shot = window.Image1()->grab().toImage();
        QVERIFY(ColourNear(shot, shot.width() / 2, shot.height() / 2, Blue));

        // Back to the first picture, decoded ahead too; the failing one was not tried meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(engine.HasDecodedAhead(), 60000);
        window.TimerTimer();
        QCOMPARE(ShownWidth(window), 40);
        QCoreApplication::processEvents();
        QCOMPARE(boxes.reports.size(), 1);

        // The failed picture keeps its turn in every round: black at once, never decoded again,
        // never reported again.
        for (int round = 0; round < 3; ++round) {
            QTest::qWait(300); // what would be decoded ahead, would be by now
            QVERIFY(!engine.DecodingAhead() && !engine.HasDecodedAhead());
            window.TimerTimer();
            QVERIFY(!engine.Awaiting());
            QVERIFY(!window.Image1()->HasPicture());
            QTRY_VERIFY_WITH_TIMEOUT(engine.HasDecodedAhead(), 60000);
            window.TimerTimer();
            QCOMPARE(ShownWidth(window), 60);
            QTRY_VERIFY_WITH_TIMEOUT(engine.HasDecodedAhead(), 60000);
            window.TimerTimer();
            QCOMPARE(ShownWidth(window), 40);
        }
        QCoreApplication::processEvents();
        QCOMPARE(boxes.reports.size(), 1);
    }

    void aPictureThatFailsToDecodeIsBlackAndReportedOnce() {
        WriteLibrary({OversizedJpeg(40000)});
        WriteSettings(QuietSettings(), 1);
        TSaverMain window(nullptr);
        ErrorBoxes boxes;
        QVERIFY(Settled(window.Engine()));
        const QImage shot = window.Image1()->grab().toImage();
        QVERIFY(ColourNear(shot, shot.width() / 2, shot.height() / 2, Qt::black, 0));
        QTRY_COMPARE(boxes.reports.size(), 1);
        QVERIFY(boxes.reports[0].startsWith("JPEG error #"));

        for (int tick = 0; tick < 3; ++tick) { // later turns draw it black again, unreported
            window.TimerTimer();
            QVERIFY(Settled(window.Engine()));
            QVERIFY(!window.Image1()->HasPicture());
        }
        QTest::qWait(50);
        QCOMPARE(boxes.reports.size(), 1);
    }

    // Ticks go on while an error box is up (its modal loop runs the timers): a second failing
    // picture opens no box inside the box, and the show goes on, the failed pictures black in
    // their turns.
    void failingPicturesNeverStackErrorBoxesAndTheShowGoesOn() {
        WriteLibrary(
            {JpegBytes{}, SolidJpeg(40, 30, Red), OversizedJpeg(40000), SolidJpeg(60, 30, Red)});
        WriteSettings(QuietSettings(), 4);
        TSaverMain window(nullptr);
        const auto openBoxes = [] {
            int boxes = 0;
            for (QWidget* widget : QApplication::topLevelWidgets())
                boxes += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
            return boxes;
        };
        QStringList reports;
        int mostBoxes = 0, ticksWithBox = 0, ticksAfterBox = 0;
        std::set<int> shownAfterBox;
        QTimer tick;
        connect(&tick, &QTimer::timeout, &tick, [&] {
            const int shownBefore = ShownWidth(window); // what came since the last tick
            window.TimerTimer();
            window.Image1()->grab();
            mostBoxes = std::max(mostBoxes, openBoxes());
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && ++ticksWithBox == 40) { // every picture has had several turns under it
                reports << box->text();
                box->accept();
            } else if (!box && ticksWithBox >= 40) {
                ++ticksAfterBox;
                shownAfterBox.insert(shownBefore);
                shownAfterBox.insert(ShownWidth(window));
            }
        });
        tick.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(ticksAfterBox >= 40, 60000);
        tick.stop();
        QCOMPARE(mostBoxes, 1);
        QCOMPARE(ticksWithBox, 40); // no box at all once the first was dismissed
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports[0].startsWith("JPEG error #"));
        QCOMPARE(shownAfterBox, (std::set<int>{-1, 40, 60}));
    }

    // In a small pane the hack decodes a large picture reduced as far as its fitted size allows;
    // screen-sized again, it decodes the part that shows at full size.
    void hackDecodesFittedPicturesReduced() {
        WriteLibrary({SplitJpeg(1600, 1200, 800, Red, Blue)});
        WriteSettings(QuietSettings(), 1);
        THackMain hack;
        // The first size is the pane and the second the screen. The pane is smaller than the
        // screen, so the hack uses the fitted view.
        hack.FitHost(QSize(200, 150), QSize(1024, 768));
        QVERIFY(!hack.ScreenSized());
        QTRY_VERIFY_WITH_TIMEOUT(hack.Engine().Shown() != nullptr &&
                                     hack.Engine().Shown()->Place().denominator == 8,
                                 60000);
        QCOMPARE(hack.Engine().Shown()->BitmapSize(), QSize(200, 150)); // 1600 x 1200 / 8
        const QImage fitted = hack.Fitted()->grab().toImage();
        // The picture changes from red to blue at column 800, which is column 100 after the
        // reduction by 8, so columns 50 and 150 lie in the middle of each half.
        QVERIFY(ColourNear(fitted, 50, 75, Red));
        QVERIFY(ColourNear(fitted, 150, 75, Blue));

        hack.FitHost(QSize(1024, 768), QSize(1024, 768));
        QVERIFY(hack.ScreenSized());
        const qreal ratio = hack.devicePixelRatioF();
        const PixelRect logical = PictureAreaRect(hack.width(), hack.height());
        const QSize area(qRound(logical.width * ratio), qRound(logical.height * ratio));
        // At a ratio of 1 the area is 1024 x 726, so the part starts at column (1600 - 1024) / 2 =
        // 288 and row (1200 - 726) / 2 = 237.
        const PixelRect part = VisiblePicturePart(area.width(), area.height(), 1600, 1200);
        QTRY_VERIFY_WITH_TIMEOUT(hack.Image1()->HasPicture(), 60000);
        QCOMPARE(hack.Image1()->Picture()->Place(), (BitmapPlace{part.left, part.top, 1}));
        QCOMPARE(hack.Image1()->Picture()->BitmapSize(), QSize(part.width, part.height));
    }

    // The hack walks the order as the slideshow does: in a preview pane a picture that fails is
    // black in each of its turns; screen-sized, the next picture is decoded ahead.
    void hackKeepsFailedPicturesInTheirTurnsAndDecodesAhead() {
        WriteLibrary({OversizedJpeg(40000), SolidJpeg(40, 30, Red), SolidJpeg(60, 30, Blue)});
        WriteSettings(QuietSettings(), 3);
        ErrorBoxes boxes;
        THackMain hack;
        hack.FitHost(QSize(200, 150), QSize(1024, 768));
        QVERIFY(!hack.ScreenSized());
        const auto centreIs = [&hack](QColor colour) {
            const QImage shot = hack.Fitted()->grab().toImage();
            return ColourNear(shot, shot.width() / 2, shot.height() / 2, colour);
        };
        QVERIFY(Settled(hack.Engine()));
        QVERIFY(centreIs(Qt::black));
        for (const QColor& colour : {Red, Blue, QColor(Qt::black), Red, Blue}) {
            hack.TimerTimer();
            QVERIFY(Settled(hack.Engine()));
            QVERIFY(centreIs(colour));
        }

        hack.FitHost(QSize(1024, 768), QSize(1024, 768));
        QVERIFY(hack.ScreenSized());
        QVERIFY(hack.Image1()->HasPicture()); // the same picture, in the other view
        hack.TimerTimer();
        QVERIFY(Settled(hack.Engine()));
        QTRY_VERIFY(hack.Engine().HasDecodedAhead() || hack.Engine().DecodingAhead());
    }
};

// Takes the place of QTEST_MAIN, so that the windows run in an application set up by the program's
// own start-up steps. Both steps come before the first test, because the tests construct widgets
// and read the library and the settings.
int main(int argc, char** argv) {
    InitializeApplication(argc, argv);
    RunStartupStep();
    SaverWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SaverWindowTest.moc"
