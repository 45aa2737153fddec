// The information window under Qt's offscreen platform.

// The designs come before the units: their setupUi parameters bear the names of the units'
// program-wide window references.
#include "ui_FormMessage.h"

#include "DialogTestSupport.h"
#include "data/ProductConstants.h"
#include "dialog/Message.h"
#include "dialog/PublisherAdvert.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ShellOpen.h"

#include <QTest>

using namespace quillmere;

namespace {

// Passes the length explicitly because a string_view need not end in a NUL.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The tests share one list, `opened`, which the shell-open handler fills. Each test builds its own
// window, so only that list has to be reset between them.
class FormMessageTest : public QObject {
    Q_OBJECT

    std::vector<std::string> opened;

private slots:
    void initTestCase() {
        RunStartupStep();
        // Installed once for the whole run and capturing `this`: links clicked in any test end up
        // in `opened` as addresses that can be compared.
        SetShellOpenHandler([this](const std::string& address) { opened.push_back(address); });
    }

    void init() { opened.clear(); }
    // Qt Test also runs this after a failed check has returned early from a test, when a watcher
    // may still be waiting with references to that test's locals.
    void cleanup() { CancelModalWatchers(); }

    void textsFontsAndPlaces() {
        // A different title beforehand makes the later ApplicationTitle() check meaningful: it
        // passes only if creating the window sets the title.
        SetApplicationTitle("something else");
        TFormMessage window(nullptr);
        QCOMPARE(window.size(), QSize(594, 421));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.windowTitle(), QString("Quillmere"));
        QCOMPARE(ApplicationTitle(), std::string("Quillmere"));
        QCOMPARE(window.font().family(), QString("Arial"));
        QCOMPARE(window.font().pixelSize(), 11);
        QCOMPARE(window.Controls().Label1->text(),
                 QString("One moment! Please read this important information."));
        QCOMPARE(window.Controls().Label1->font().pixelSize(), 19);
        QCOMPARE(window.Controls().Label1->palette().color(QPalette::WindowText),
                 QColor(0, 0, 128));
        // Alignment is a set of flags, so the horizontal bit is tested alone and a vertical flag
        // may be set beside it.
        QVERIFY(window.Controls().Label1->alignment() & Qt::AlignHCenter);
        QCOMPARE(window.Controls().LabelAds->text(), Text(AdvertText));
        QCOMPARE(window.Controls().LabelAds->font().pixelSize(), 12);
        QVERIFY(window.Controls().LabelAds->wordWrap());
        QCOMPARE(window.Controls().LabelNote->text(),
                 QString::fromStdString(ProductConstants.NoteText));
        // The comparison above follows the constant wherever it goes; this one pins the actual
        // opening words, including the two blank lines.
        QVERIFY(window.Controls().LabelNote->text().startsWith(
            "\n\nQuillmere is an absolutely free screensaver."));
        QCOMPARE(window.Controls().LabelNote->font().pixelSize(), 9);
        QVERIFY(window.Controls().LabelNote->wordWrap());
        for (QLabel* label :
             {window.Controls().Label1, window.Controls().LabelAds, window.Controls().LabelNote}) {
            // A plain label paints its palette's Window colour only with this flag on, so the
            // white checked next would not show without it.
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::white));
        }
        QCOMPARE(window.Controls().Panel1->palette().color(QPalette::Window),
                 QColor(192, 192, 192));
        QCOMPARE(window.Controls().Panel1->frameShadow(), QFrame::Sunken);
        QCOMPARE(window.Controls().Edit1->text(), Text(PublisherUrl));
        QVERIFY(window.Controls().Edit1->isReadOnly());
        QCOMPARE(window.Controls().RxSpeedButton1->text(), QString("Visit Daywick Home Page:"));
        QCOMPARE(window.Controls().RxSpeedButton2->text(), QString("Go!"));
        QCOMPARE(window.Controls().Button1->text(), QString("OK"));
        for (QToolButton* link :
             {window.Controls().RxSpeedButton1, window.Controls().RxSpeedButton2}) {
            QVERIFY(link->autoRaise());
            // Without focus of their own, the link buttons leave the keyboard focus where it was
            // when they are clicked.
            QCOMPARE(link->focusPolicy(), Qt::NoFocus);
        }
        // Each rectangle is x, y, width, height relative to the control's parent. In the bottom
        // row RxSpeedButton1 ends at 2 + 169 = 171 and Edit1 starts at 174, a gap of 3; Edit1 ends
        // at 399 and RxSpeedButton2 starts at 402, the same gap.
        const std::pair<QWidget*, QRect> places[] = {
            {window.Controls().Panel1, {2, 4, 587, 370}},
            {window.Controls().Label1, {9, 8, 570, 22}},
            {window.Controls().LabelAds, {9, 33, 570, 271}},
            {window.Controls().LabelNote, {9, 308, 570, 57}},
            {window.Controls().RxSpeedButton1, {2, 390, 169, 21}},
            {window.Controls().Edit1, {174, 390, 225, 22}},
            {window.Controls().RxSpeedButton2, {402, 390, 33, 21}},
            {window.Controls().Button1, {514, 389, 75, 21}},
        };
        for (const auto& [control, place] : places)
            QCOMPARE(control->geometry(), place);
    }

    // The advertisement's text keeps off its white label's edges: the label's outer columns and
    // rows stay white where the text is drawn.
    void advertTextKeepsOffTheLabelsEdges() {
        TFormMessage window(nullptr);
        // grab() renders the label without the window being shown. RGB32 pixels read back fully
        // opaque, so they compare directly with qRgb values.
        const QImage drawn =
            window.Controls().LabelAds->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto whiteColumn = [&](int x) {
            for (int y = 0; y < drawn.height(); ++y)
                if (drawn.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
            return true;
        };
        // Without this check a label that drew no text at all would pass the loop below.
        QVERIFY(!whiteColumn(8)); // the text is there, just inside
        for (int x = 0; x < 3; ++x)
            QVERIFY2(whiteColumn(x), qPrintable(QString("column %1").arg(x)));
    }

    void linksOpenTheAddressOncePerClickAndOkCloses() {
        TFormMessage window(nullptr);
        bool stayedOpen = false;
        QWidget* focused = nullptr;
        // Set up before ShowModal, which blocks until the window closes. The callback only records
        // what it sees: a QVERIFY failing inside it would return from the lambda alone, leaving
        // the window open and the run unfinished.
        const auto acted = WhenModalWindowOpens([&](QWidget*) {
            // Read before the first click, so it shows where the focus starts.
            focused = QApplication::focusWidget();
            QTest::mouseClick(window.Controls().RxSpeedButton1, Qt::LeftButton);
            QTest::mouseClick(window.Controls().RxSpeedButton2, Qt::LeftButton);
            QTest::mouseClick(window.Controls().RxSpeedButton2, Qt::LeftButton);
            // Taken after three link clicks and before OK, to show that following a link does not
            // end the modal run.
            stayedOpen = window.isVisible() && window.InModalRun();
            QTest::mouseClick(window.Controls().Button1, Qt::LeftButton);
        });
        QCOMPARE(window.ShowModal(), 1);
        // Proves that the callback ran, so the values recorded in it are real and not their
        // initial ones.
        QVERIFY(*acted);
        QVERIFY(stayedOpen);
        QCOMPARE(focused, window.Controls().Button1);
        // One click on the first link and two on the second make exactly three entries; a click
        // handled twice would add a fourth.
        QCOMPARE(opened, std::vector<std::string>(3, std::string(PublisherUrl)));
        QVERIFY(!window.isVisible());
    }

    void closeBoxEndsTheRunWithCancel() {
        TFormMessage window(nullptr);
        const auto acted = WhenModalWindowOpens([&](QWidget*) { window.close(); });
        // The close box gives 2 where OK gives 1, so a caller can tell the two apart.
        QCOMPARE(window.ShowModal(), 2);
        QVERIFY(*acted);
        QVERIFY(opened.empty());
    }
};

// Supplies main() with the application object and runs the private slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(FormMessageTest)
#include "FormMessageTest.moc"
