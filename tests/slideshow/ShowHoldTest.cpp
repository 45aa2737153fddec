// The full-screen show's input and screen rules against the null display platform, on Qt's
// offscreen platform: which outputs get covers, what is grabbed and hidden, which inputs over the
// covers end the show, the picture following the primary output, and the covers that show pictures.
#include "SaverFixtures.h"

#include "data/Config.h"
#include "data/JpegImage.h"
#include "data/ShowOptions.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/PictureArea.h"
#include "slideshow/Saver.h"
#include "slideshow/ScreenCovers.h"
#include "startup/Entry.h"
#include "toolkit/display/NullDisplayPlatform.h"
#include "toolkit/ui/Application.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <memory>
#include <random>

using namespace quillmere;

namespace {

const QColor Green(0, 200, 0);

// Three outputs side by side with the primary in the middle, and a fourth that mirrors part of
// the primary (it must get no cover: it would cover the show itself).
const std::vector<QRect> ThreeAndAMirror = {QRect(0, 0, 640, 480), QRect(640, 0, 800, 600),
                                            QRect(1440, 0, 1024, 768), QRect(700, 100, 320, 240)};

NullDisplayPlatform& Null() {
    NullDisplayPlatform* null = NullDisplay();
    if (!null)
        qFatal("the show hold tests need the null display platform (QT_QPA_PLATFORM=offscreen)");
    return *null;
}

std::vector<CoverWindow*> Covers(const TSaverMain& window) {
    std::vector<CoverWindow*> covers;
    if (const auto* hold = window.findChild<ScreenCovers*>())
        for (const auto& cover : hold->Windows())
            covers.push_back(cover.get());
    return covers;
}

std::vector<QRect> PlacedCovers(const TSaverMain& window) {
    std::vector<QRect> placed;
    for (const CoverWindow* cover : Covers(window))
        placed.push_back(Null().PlacedOn(cover).value_or(QRect()));
    std::sort(placed.begin(), placed.end(),
              [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return placed;
}

void WriteShow(int exitFlags, bool everyScreen, bool clock = false) {
    WriteLibrary({SolidJpeg(40, 30, Green), SolidJpeg(50, 30, Green), SolidJpeg(60, 30, Green)});
    SettingsRecord settings = QuietSettings();
    settings.showClock = clock ? 1 : 0;
    settings.exitOnKey = exitFlags & 1;
    settings.exitOnLeftClick = (exitFlags >> 1) & 1;
    settings.exitOnRightClick = (exitFlags >> 2) & 1;
    settings.exitOnMouseMove = (exitFlags >> 3) & 1;
    WriteSettings(settings, 3);
    ShowOptions options;
    options.everyScreen = everyScreen;
    if (!WriteShowOptions(options))
        qFatal("cannot write the show options");
}

// The widths of the pictures the covers show, narrowest first (-1 for a cover showing none).
std::vector<int> CoverWidths(const TSaverMain& window) {
    std::vector<int> widths;
    for (const CoverWindow* cover : Covers(window)) {
        const JpegImage* picture = cover->Area() ? cover->Area()->Picture() : nullptr;
        widths.push_back(picture ? picture->Width() : -1);
    }
    std::sort(widths.begin(), widths.end());
    return widths;
}

enum class CoverInput { Key, Left, Right, Middle, MoveOnce, MoveTwiceElsewhere, KeyboardTaken };

void Perform(CoverWindow* cover, CoverInput input) {
    const QPoint inside(20, 20);
    const auto move = [cover](QPoint cursor) {
        QCursor::setPos(cursor);
        QMouseEvent event(QEvent::MouseMove, QPointF(cover->mapFromGlobal(cursor)), QPointF(cursor),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cover, &event);
    };
    switch (input) {
    case CoverInput::Key: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(cover, &key);
        break;
    }
    case CoverInput::Left:
        QTest::mousePress(cover, Qt::LeftButton, {}, inside);
        break;
    case CoverInput::Right:
        QTest::mousePress(cover, Qt::RightButton, {}, inside);
        break;
    case CoverInput::Middle:
        QTest::mousePress(cover, Qt::MiddleButton, {}, inside);
        break;
    case CoverInput::MoveOnce:
        move(QPoint(30, 40));
        break;
    case CoverInput::MoveTwiceElsewhere:
        move(QPoint(30, 40));
        move(QPoint(31, 40));
        break;
    case CoverInput::KeyboardTaken:
        Null().TakeKeyboard();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(CoverInput)

class ShowHoldTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        ResetShowState();
        Null().SetOutputs(ThreeAndAMirror, 1);
    }
    void cleanup() { RemoveShowFiles(); }

    void everyOtherOutputIsCoveredAndTheInputHeld() {
        WriteShow(0, false);
        TSaverMain window(nullptr);
        QCOMPARE(Null().PlacedOn(&window), ThreeAndAMirror[1]);
        QVERIFY(Null().CursorHidden(&window));
        QVERIFY(Covers(window).empty()); // the hold comes as the window shows
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(Null().Grabbed(&window));
        QCOMPARE(PlacedCovers(window),
                 (std::vector<QRect>{ThreeAndAMirror[0], ThreeAndAMirror[2]}));
        for (const CoverWindow* cover : Covers(window)) {
            QVERIFY(Null().CursorHidden(cover));
            QVERIFY(!Null().Grabbed(cover));
            QVERIFY(cover->isVisible());
            QVERIFY(!cover->Area()); // black, no pictures
        }
        window.hide();
        window.show(); // a second showing takes no second hold
        QCOMPARE(window.findChildren<ScreenCovers*>().size(), 1);
    }

    // No content of the show options' file stops the show or changes it: random bytes give the
    // plain show, its picture on the primary output alone and the others black.
    void aDamagedShowFileGivesThePlainShow() {
        WriteShow(0, true);
        std::mt19937 bytes(31);
        std::string noise(20000, '\0');
        for (char& byte : noise)
            byte = static_cast<char>(bytes() & 0xff);
        std::ofstream(ShowOptionsPath(), std::ios::binary | std::ios::trunc) << noise;
        TSaverMain window(nullptr);
        QVERIFY(window.Engine().Options() == ShowOptions{});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(Null().PlacedOn(&window), ThreeAndAMirror[1]);
        QCOMPARE(PlacedCovers(window),
                 (std::vector<QRect>{ThreeAndAMirror[0], ThreeAndAMirror[2]}));
        for (const CoverWindow* cover : Covers(window))
            QVERIFY(!cover->Area());
        QTRY_VERIFY(window.Image1()->HasPicture());
    }

    void theShowsOwnPreviewHoldsNothing() {
        WriteShow(0, false);
        QWidget dialog;
        TSaverMain preview(&dialog);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(!Null().Grabbed(&preview));
        QVERIFY(Covers(preview).empty());
    }

    void inputOverACover_data() {
        QTest::addColumn<int>("flags"); // 1 key, 2 left, 4 right, 8 move
        QTest::addColumn<CoverInput>("input");
        QTest::addColumn<bool>("ends");
        QTest::newRow("key") << 1 << CoverInput::Key << true;
        QTest::newRow("key, exit on key off") << 14 << CoverInput::Key << false;
        QTest::newRow("left") << 2 << CoverInput::Left << true;
        QTest::newRow("left, off") << 13 << CoverInput::Left << false;
        QTest::newRow("right") << 4 << CoverInput::Right << true;
        QTest::newRow("right, off") << 11 << CoverInput::Right << false;
        QTest::newRow("middle never") << 15 << CoverInput::Middle << false;
        QTest::newRow("first move only records") << 8 << CoverInput::MoveOnce << false;
        QTest::newRow("second move elsewhere") << 8 << CoverInput::MoveTwiceElsewhere << true;
        QTest::newRow("moves, exit on move off") << 7 << CoverInput::MoveTwiceElsewhere << false;
        QTest::newRow("the desktop takes the keyboard") << 1 << CoverInput::KeyboardTaken << true;
        QTest::newRow("keyboard taken, exit on key off")
            << 14 << CoverInput::KeyboardTaken << false;
    }
    void inputOverACover() {
        QFETCH(int, flags);
        QFETCH(CoverInput, input);
        QFETCH(bool, ends);
        WriteShow(flags, false);
        TSaverMain window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::vector<CoverWindow*> covers = Covers(window);
        QCOMPARE(covers.size(), std::size_t{2});
        Perform(covers.back(), input);
        QCOMPARE(!window.isVisible(), ends);
        QCOMPARE(!ImageLibrary.IsLoaded(), ends);
    }

    void thePictureFollowsThePrimaryOutput() {
        WriteShow(0, false);
        TSaverMain window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Null().SetOutputs(ThreeAndAMirror, 2);
        QTRY_COMPARE(Null().PlacedOn(&window), ThreeAndAMirror[2]);
        QCOMPARE(window.geometry(), ThreeAndAMirror[2]);
        // The mirror no longer overlaps the primary one: it is covered now.
        QTRY_COMPARE(
            PlacedCovers(window),
            (std::vector<QRect>{ThreeAndAMirror[0], ThreeAndAMirror[1], ThreeAndAMirror[3]}));
        // The output the picture was on goes away: the first one is primary now.
        Null().SetOutputs({ThreeAndAMirror[0], ThreeAndAMirror[1]}, 0);
        QTRY_COMPARE(Null().PlacedOn(&window), ThreeAndAMirror[0]);
        QTRY_COMPARE(PlacedCovers(window), (std::vector<QRect>{ThreeAndAMirror[1]}));
        // A change that leaves the primary where it is moves nothing.
        const int placements = Null().Placements(&window);
        Null().SetOutputs({ThreeAndAMirror[0]}, 0);
        QTRY_VERIFY(Covers(window).empty());
        QCOMPARE(Null().Placements(&window), placements);
    }

    // Outputs that change while the show runs: the picture on the primary one, every other
    // covered.
    void coversFollowTheOutputs_data() {
        const QRect a(0, 0, 640, 480), b(640, 0, 800, 600), c(1440, 0, 1024, 768);
        using Rects = std::vector<QRect>;
        QTest::addColumn<Rects>("before");
        QTest::addColumn<int>("primaryBefore");
        QTest::addColumn<Rects>("after");
        QTest::addColumn<int>("primaryAfter");
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<Rects>("covered");
        QTest::newRow("an output added is covered")
            << Rects{a, b} << 0 << Rects{a, b, c} << 0 << a << Rects{b, c};
        QTest::newRow("a covered output goes")
            << Rects{a, b, c} << 0 << Rects{a, c} << 0 << a << Rects{c};
        QTest::newRow("the primary output goes")
            << Rects{a, b} << 0 << Rects{b} << 0 << b << Rects{};
        QTest::newRow("the primary output comes back")
            << Rects{b} << 0 << Rects{a, b} << 0 << a << Rects{b};
        QTest::newRow("another output becomes primary")
            << Rects{a, b, c} << 0 << Rects{a, b, c} << 2 << c << Rects{a, b};
    }
    void coversFollowTheOutputs() {
        using Rects = std::vector<QRect>;
        QFETCH(Rects, before);
        QFETCH(int, primaryBefore);
        QFETCH(Rects, after);
        QFETCH(int, primaryAfter);
        QFETCH(QRect, picture);
        QFETCH(Rects, covered);
        Null().SetOutputs(before, std::size_t(primaryBefore));
        WriteShow(1, false);
        TSaverMain window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(Covers(window).size(), before.size() - 1);
        Null().SetOutputs(after, std::size_t(primaryAfter));
        QTRY_COMPARE(Null().PlacedOn(&window), picture);
        QTRY_COMPARE(PlacedCovers(window), covered);
        for (CoverWindow* cover : Covers(window))
            QVERIFY(cover->isVisible() && !cover->Area());
        // The show still ends by its own inputs over the new covers.
        if (!Covers(window).empty())
            Perform(Covers(window).front(), CoverInput::Key);
        else
            QTest::keyClick(&window, Qt::Key_A);
        QVERIFY(!window.isVisible());
    }

    void everyScreenCoversShowTheFollowingPictures() {
        WriteShow(0, true, true);
        TSaverMain window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::vector<CoverWindow*> covers = Covers(window);
        QCOMPARE(covers.size(), std::size_t{2});
        std::vector<int> widths;
        for (const CoverWindow* cover : covers) {
            QVERIFY(cover->Area());
            QTRY_VERIFY(cover->Area()->HasPicture());
            widths.push_back(cover->Area()->Picture()->Width());
        }
        QTRY_VERIFY(window.Image1()->HasPicture());
        std::sort(widths.begin(), widths.end());
        // The show's first picture is 40 wide; the covers show the next two of the order.
        QCOMPARE(window.Image1()->Picture()->Width(), 40);
        QCOMPARE(widths, (std::vector<int>{50, 60}));
        // The clock shows on the primary output alone.
        QVERIFY(window.LabelTime()->isVisible());
        for (const CoverWindow* cover : covers)
            QVERIFY(!cover->findChild<ClockLabel*>());
        // A tick moves every output on together: the show to the second picture, the covers to
        // the two after it in the order.
        window.TimerTimer();
        QTRY_COMPARE(window.Image1()->Picture() ? window.Image1()->Picture()->Width() : -1, 50);
        QTRY_COMPARE(CoverWidths(window), (std::vector<int>{40, 60}));
        // Rebuilt for the new outputs, still with pictures.
        Null().SetOutputs({ThreeAndAMirror[0], ThreeAndAMirror[1]}, 1);
        QTRY_COMPARE(Covers(window).size(), std::size_t{1});
        QVERIFY(Covers(window).front()->Area());
        // The outputs brought back: each cover shows a picture again.
        Null().SetOutputs(ThreeAndAMirror, 1);
        QTRY_COMPARE(Covers(window).size(), std::size_t{2});
        for (const CoverWindow* cover : Covers(window))
            QTRY_VERIFY(cover->Area() && cover->Area()->HasPicture());
    }
};

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    InitializeApplication(argc, argv);
    RunStartupStep();
    ShowHoldTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ShowHoldTest.moc"
