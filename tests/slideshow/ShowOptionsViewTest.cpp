// What the show options' file changes in the show's views, on Qt's offscreen platform: larger
// pictures fitted into the picture area (the full-screen show and a screen-sized hack alike) and
// the clock straying from its place by the minute.
#include "SaverFixtures.h"

#include "data/Config.h"
#include "data/ShowOptions.h"
#include "slideshow/ClockDrift.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/PictureArea.h"
#include "slideshow/Saver.h"
#include "slideshow/ShowEngine.h"
#include "slideshow/THackMain.h"
#include "startup/Entry.h"
#include "toolkit/jpeg/JpegEncoder.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/LocalClock.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace quillmere;

namespace {

const QColor FrameRed(255, 0, 0);
const QColor InsideGreen(0, 255, 0);

// 4000 x 3000, green inside a red frame 160 pixels wide: larger than any picture area here, so
// at its own size only green shows, and fitted the frame shows on every side.
JpegBytes FramedJpeg() {
    QImage image(4000, 3000, QImage::Format_RGB888);
    image.fill(FrameRed);
    QPainter(&image).fillRect(160, 160, 4000 - 320, 3000 - 320, InsideGreen);
    return EncodeJpeg(image, 90, false);
}

void WriteOptions(const ShowOptions& options) {
    if (!WriteShowOptions(options))
        qFatal("cannot write the show options");
}

bool Lit(const QImage& shot, int x, int y) {
    return !ColourNear(shot, x, y, Qt::black, 40);
}

// Along row `y` (or column `x` when `vertical`), the first and the last lit pixel of `shot`, or
// nothing lit.
std::optional<std::pair<QPoint, QPoint>> LitEnds(const QImage& shot, int at, bool vertical) {
    const int length = vertical ? shot.height() : shot.width();
    std::optional<QPoint> first, last;
    for (int i = 0; i < length; ++i) {
        const QPoint p = vertical ? QPoint(at, i) : QPoint(i, at);
        if (Lit(shot, p.x(), p.y())) {
            if (!first)
                first = p;
            last = p;
        }
    }
    if (!first)
        return std::nullopt;
    return std::make_pair(*first, *last);
}

enum class View { FullScreen, ScreenSizedHack };

} // namespace

Q_DECLARE_METATYPE(View)

class ShowOptionsViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetShowState(); }
    void cleanup() { RemoveShowFiles(); }

    // fit-larger: the whole picture inside the area, its frame on all four sides and the area
    // filled along one axis; without it the area shows the picture's middle at its own size.
    void largerPicturesFitTheArea_data() {
        QTest::addColumn<View>("view");
        QTest::addColumn<bool>("fit");
        QTest::newRow("full-screen show, fitted") << View::FullScreen << true;
        QTest::newRow("full-screen show, own size") << View::FullScreen << false;
        QTest::newRow("screen-sized hack, fitted") << View::ScreenSizedHack << true;
        QTest::newRow("screen-sized hack, own size") << View::ScreenSizedHack << false;
    }
    void largerPicturesFitTheArea() {
        QFETCH(View, view);
        QFETCH(bool, fit);
        WriteLibrary({FramedJpeg()});
        WriteSettings(QuietSettings(), 1);
        ShowOptions options;
        options.fitLarger = fit;
        WriteOptions(options);

        std::unique_ptr<QWidget> owner;
        PictureArea* area = nullptr;
        if (view == View::FullScreen) {
            auto window = std::make_unique<TSaverMain>(nullptr);
            area = window->Image1();
            owner = std::move(window);
        } else {
            auto hack = std::make_unique<THackMain>();
            hack->FitHost(QSize(1024, 768), QSize(1024, 768));
            QVERIFY(hack->ScreenSized());
            area = hack->Image1();
            owner = std::move(hack);
        }
        owner->show();
        const ShowEngine& engine = view == View::FullScreen
                                       ? static_cast<TSaverMain*>(owner.get())->Engine()
                                       : static_cast<THackMain*>(owner.get())->Engine();
        QTRY_VERIFY_WITH_TIMEOUT(!engine.Awaiting() && area->HasPicture(), 60000);
        const QImage shot = area->grab().toImage();
        const int cx = shot.width() / 2, cy = shot.height() / 2;
        QVERIFY(ColourNear(shot, cx, cy, InsideGreen));
        const auto row = LitEnds(shot, cy, false);
        const auto column = LitEnds(shot, cx, true);
        QVERIFY(row && column);
        const QColor ends = fit ? FrameRed : InsideGreen;
        // Two pixels in from each end: the scaled edge may blend into the black.
        for (const QPoint& end : {row->first + QPoint(2, 0), row->second - QPoint(2, 0),
                                  column->first + QPoint(0, 2), column->second - QPoint(0, 2)})
            QVERIFY2(ColourNear(shot, end.x(), end.y(), ends),
                     qPrintable(QString("at (%1, %2)").arg(end.x()).arg(end.y())));
        const bool fillsWidth = row->first.x() == 0 && row->second.x() == shot.width() - 1;
        const bool fillsHeight = column->first.y() == 0 && column->second.y() == shot.height() - 1;
        QVERIFY(fillsWidth || fillsHeight);
        if (!fit)
            QVERIFY(fillsWidth && fillsHeight);
    }

    // clock-drift: each clock tick puts the label this minute's offset away from its place (the
    // offsets change every minute, ClockDriftTest); without the option it stays on its place.
    void theClockStraysFromItsPlaceByTheMinute_data() {
        QTest::addColumn<bool>("drift");
        QTest::addColumn<int>("position");
        QTest::newRow("drift, left-top") << true << 0;
        QTest::newRow("drift, left-bottom") << true << 2;
        QTest::newRow("no drift, left-top") << false << 0;
    }
    void theClockStraysFromItsPlaceByTheMinute() {
        QFETCH(bool, drift);
        QFETCH(int, position);
        WriteLibrary({SolidJpeg(40, 30, InsideGreen)});
        SettingsRecord settings = QuietSettings();
        settings.showClock = 1;
        settings.clockPosition = position;
        WriteSettings(settings, 1);
        ShowOptions options;
        options.clockDrift = drift;
        WriteOptions(options);
        TSaverMain window(nullptr);
        window.show();
        ClockLabel* label = window.LabelTime();
        QVERIFY(label->isVisible());

        const auto place = [&window, label, position] {
            const LabelPlace at = ClockLabelPlace(position, window.width(), window.height(),
                                                  label->width(), label->height(), {4, 4});
            return QPoint(at.left, at.top);
        };
        const auto offset = [drift](int minute) {
            const LabelPlace at = drift ? ClockDriftOffset(minute) : LabelPlace{};
            return QPoint(at.left, at.top);
        };
        // Read within one minute: a tick across a minute's end is tried again.
        bool sameMinute = false;
        for (int attempt = 0; attempt < 3 && !sameMinute; ++attempt) {
            const int minute = MinuteOfDay(CurrentLocalDateTime());
            // The label left at another minute's offset: the tick moves it to this one's.
            if (drift)
                label->MoveFromPlace(ClockDriftOffset(minute + 1));
            window.TimerTime();
            const QPoint at = label->pos();
            if (MinuteOfDay(CurrentLocalDateTime()) != minute)
                continue;
            sameMinute = true;
            QCOMPARE(at, place() + offset(minute));
        }
        QVERIFY(sameMinute);
    }
};

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    InitializeApplication(argc, argv);
    RunStartupStep();
    ShowOptionsViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ShowOptionsViewTest.moc"
