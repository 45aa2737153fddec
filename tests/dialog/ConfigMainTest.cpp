// The settings dialog as a user meets it, under Qt's offscreen platform.

// The designs come before the units: their setupUi parameters bear the names of the units'
// program-wide window references.
#include "ui_ConfigMain.h"
#include "ui_FormMessage.h"

#include "DialogTestSupport.h"
#include "FixtureLibrary.h"
#include "data/Config.h"
#include "data/LibraryFormat.h"
#include "data/ShowOptions.h"
#include "dialog/HalftonePalette.h"
#include "dialog/Message.h"
#include "dialog/PublisherAdvert.h"
#include "dialog/ShowPage.h"
#include "dialog/Thumbnail.h"
#include "dialog/ThumbnailMaker.h"
#include "dialog/Tolvanemain.h"
#include "slideshow/Saver.h"
#include "toolkit/jpeg/JpegDecoder.h"
#include "toolkit/jpeg/JpegEncoder.h"
#include "toolkit/ui/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace quillmere;

namespace {

// A value no control can show: after an event, it is still there exactly when no write-back ran.
constexpr std::int32_t kSentinel = 4242;

// Seven of the nine control values differ from the defaults, such as 25 seconds against 10, so a
// test can see that the file was read. The flags 1, 0 and 7 stand for on, off and a non-zero value
// other than 1. The stamps lie outside the nine fields in NineFields and show whether a save
// carries them along.
SettingsRecord SampleSettings() {
    SettingsRecord r;
    r.intervalSeconds = 25;
    r.randomOrder = 0;
    r.showClock = 0;
    r.clockFormat = 7;
    r.clockPosition = 3;
    r.exitOnKey = 1;
    r.exitOnLeftClick = 0;
    r.exitOnRightClick = 1;
    r.exitOnMouseMove = 0;
    r.imageEnabled.fill(1);
    r.imageEnabled[0] = 1;
    r.imageEnabled[1] = 0;
    r.imageEnabled[2] = 7;
    r.dayStampA = 40000;
    r.stampCount = 3;
    r.dayStampB = 40001;
    return r;
}

// Three images of different shapes, so each selection has its own thumbnail size.
const std::vector<QSize> kThreeImages = {QSize(800, 600), QSize(600, 800), QSize(183, 183)};

// The libraries a user may have that are not a plain set of colour photos.
enum class Awkward {
    Missing,
    Unreadable,
    Empty,
    UndecodableFirst,
    ZeroByteFirst,
    Greyscale,
    Progressive
};

// Writes the library for `kind`; returns its image count.
int WriteAwkwardLibrary(Awkward kind) {
    // The picture is 800 x 600 in each variant, so wherever such an entry decodes, its thumbnail
    // is 182 x 137.
    const auto picture = [](bool grey, bool progressive) {
        const QImage colour = FixturePicture(QSize(800, 600), 0);
        return EncodeJpeg(grey ? colour.convertToFormat(QImage::Format_Grayscale8) : colour, 90,
                          progressive);
    };
    std::vector<std::vector<std::uint8_t>> entries;
    switch (kind) {
    // Returns before the write below, so there is no file at all. Empty differs: it goes on to
    // write a library with no entries.
    case Awkward::Missing:
        return 0;
    case Awkward::Unreadable:
        // Something is there, but it is no file that can be read (root reads any plain file).
        std::filesystem::create_directory(LibraryPath());
        return 0;
    case Awkward::Empty:
        break;
    case Awkward::UndecodableFirst:
        entries = {UndecodableJpeg(QSize(800, 600)), picture(false, false)};
        break;
    case Awkward::ZeroByteFirst:
        // The first entry has a length of zero. As in each case with two entries, the second is a
        // plain colour picture, so a test can move on to one that shows.
        entries = {{}, picture(false, false)};
        break;
    case Awkward::Greyscale:
        entries = {picture(true, false), picture(false, false)};
        break;
    case Awkward::Progressive:
        entries = {picture(false, true), picture(false, false)};
        break;
    }
    // Throws, because a failed QtTest check returns without a value and so cannot stand in a
    // function that returns int.
    if (!WriteLibraryEntries(LibraryPath(), entries))
        throw std::runtime_error("cannot write the test library");
    return static_cast<int>(entries.size());
}

// Picks out the fields that the write-back fills from single controls. Leaving out the image flags
// lets a test compare the rest after a close has changed the flags.
std::array<std::int32_t, 9> NineFields(const SettingsRecord& r) {
    return {r.intervalSeconds, r.randomOrder,      r.showClock,
            r.clockFormat,     r.clockPosition,    r.exitOnKey,
            r.exitOnLeftClick, r.exitOnRightClick, r.exitOnMouseMove};
}

// The point is used in the coordinates of the list's viewport, which is where the tests send their
// clicks.
QPoint CheckColumnCentre(CheckListBox* list, int row) {
    return list->CheckColumn(row).center();
}

// Clicks five pixels inside the right edge of the row, which must select the item without touching
// its check mark.
void ClickItemText(CheckListBox* list, int row) {
    const QRect item = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(item.right() - 5, item.center().y()));
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace. It lets the enum travel through the columns of a test table.
Q_DECLARE_METATYPE(Awkward)

class ConfigMainTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TConfigMain> dialog;

    // Returns a borrowed pointer that is valid until the dialog is reset or opened again. Close or
    // reset the old dialog before a second call: the assignment destroys it only after the new one
    // has been built, and both would share the global library and settings meanwhile.
    TConfigMain* Open() {
        dialog = std::make_unique<TConfigMain>();
        dialog->show();
        return dialog.get();
    }

    // Closes the dialog the way a user would, saving included, and destroys it. The watcher has to
    // be in place before Close, because a message box would run inside that call and block it. If
    // no box came, the watcher is still waiting and is cancelled at the end, so that it cannot
    // answer a later one.
    void CloseDialog() {
        if (dialog) {
            // Closing with every image off shows the rule's message; answer it.
            AnswerMessageBox(nullptr);
            dialog->Close();
            dialog.reset();
            CancelModalWatchers();
        }
    }

private slots:
    // QtTest calls this once, before the first test. The two slots below run around each test
    // function, and around each row of its table.
    void initTestCase() { RunStartupStep(); }

    // The settings record is a global that outlives a dialog, so clearing the files alone would
    // leave the last test's values in memory.
    void init() {
        ClearDataFiles();
        ResetSettings();
    }

    // Runs after a failed check too, where the test function has returned early. The watchers go
    // first, since their callbacks may refer to local variables of the function that has just
    // ended.
    void cleanup() {
        CancelModalWatchers();
        dialog.reset();
        ClearDataFiles();
    }

    void windowAndPages() {
        WriteLibrary(kThreeImages);
        TConfigMain* d = Open();
        // Size, minimum and maximum are the same, so the window cannot be resized.
        QCOMPARE(d->size(), QSize(417, 248));
        QCOMPARE(d->minimumSize(), QSize(417, 248));
        QCOMPARE(d->maximumSize(), QSize(417, 248));
        QCOMPARE(d->windowTitle(), QString("Quillmere [settings]"));
        QCOMPARE(ApplicationTitle(), std::string("Quillmere"));
        QCOMPARE(d->font().family(), QString("MS Sans Serif"));
        QCOMPARE(d->font().pixelSize(), 11);
        // The three designed pages, then the photo folders' page and the show options' page.
        QCOMPARE(d->Controls().PageControl1->count(), 5);
        QCOMPARE(d->Controls().PageControl1->tabText(0), QString("Settings"));
        QCOMPARE(d->Controls().PageControl1->tabText(1), QString("Images"));
        QCOMPARE(d->Controls().PageControl1->tabText(2), QString("About (..something useful)"));
        QCOMPARE(d->Controls().PageControl1->tabText(3), QString("Photos"));
        QCOMPARE(d->Controls().PageControl1->tabText(4), QString("Show"));
        // The dialog opens on the Images page, not on the first tab. Tests that need the focus on
        // a control of the Settings page therefore switch to TabSheet1 first.
        QCOMPARE(d->Controls().PageControl1->currentWidget(), d->Controls().TabSheet2);
        QCOMPARE(d->Controls().LabelVersion->text(), QString("Quillmere v1.0"));
        QCOMPARE(d->Controls().LabelVersion->pos(), QPoint(8, 8));
        QCOMPARE(d->Controls().LabelCopyright->text(),
                 QString::fromStdString(ProductConstants.CopyrightLine));
        QCOMPARE(d->Controls().LabelCopyright->pos(), QPoint(8, 24));
        QCOMPARE(d->Controls().LabelCopyright->width(),
                 d->Controls().LabelCopyright->sizeHint().width());
        QCOMPARE(d->Controls().RxSpeedButton1->font().family(), QString("Tahoma"));
        QCOMPARE(d->Controls().RxSpeedButton1->font().pixelSize(), 15);
        QVERIFY(d->Controls().RxSpeedButton1->font().bold());
        QCOMPARE(d->Controls().RxSpeedButton1->palette().color(QPalette::ButtonText),
                 QColor(0, 0, 128));
        QCOMPARE(d->Controls().RxSpeedButton1->focusPolicy(), Qt::NoFocus);
        QVERIFY(d->Controls().Label6->wordWrap());
        QCOMPARE(d->Controls().ComboFormat->count(), 36);
        // Only the limit is checked here; clockFormatListShows25Rows opens the list and counts the
        // rows.
        QCOMPARE(d->Controls().ComboFormat->maxVisibleItems(), 25);
        const QStringList positions = {"Left-Top corner",    "Right-Top corner",
                                       "Left-Bottom corner", "Right-Bottom corner",
                                       "Center of Top side", "Center of Bottom side"};
        QCOMPARE(d->Controls().ComboPosition->count(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(d->Controls().ComboPosition->itemText(i), positions[i]);
        QVERIFY(!d->Controls().ComboFormat->isEditable());
        QVERIFY(!d->Controls().ComboPosition->isEditable());
    }

    // One row for each control: its object name, the object name of its direct parent, its design
    // rectangle relative to that parent, and its caption. An empty caption means that no caption
    // is checked.
    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        auto row = [](const char* name, const char* parent, QRect g, const char* caption) {
            QTest::newRow(name) << QString(name) << QString(parent) << g << QString(caption);
        };
        row("PageControl1", "ConfigMain", {0, 0, 417, 219}, "");
        row("BtnPreview", "ConfigMain", {0, 222, 215, 25}, "Show me now!  (preview screensaver)");
        row("BtnClose", "ConfigMain", {344, 222, 73, 25}, "Close");
        row("Label2", "TabSheet1", {11, 21, 82, 13}, "New image every");
        row("EditSeconds", "TabSheet1", {100, 17, 49, 21}, "");
        row("SpinnerSeconds", "TabSheet1", {149, 17, 11, 21}, "");
        row("Label3", "TabSheet1", {165, 21, 40, 13}, "seconds");
        row("CheckRandom", "TabSheet1", {224, 19, 165, 17}, "Show images in random order");
        row("GroupBox1", "TabSheet1", {3, 57, 209, 124}, " Current time");
        row("CheckTime", "GroupBox1", {12, 20, 103, 17}, "Show time/date");
        row("Label5", "GroupBox1", {14, 52, 35, 13}, "Format:");
        row("ComboFormat", "GroupBox1", {52, 48, 150, 21}, "");
        row("Label4", "GroupBox1", {9, 80, 40, 13}, "Position:");
        row("ComboPosition", "GroupBox1", {52, 76, 150, 21}, "");
        row("GroupBox2", "TabSheet1", {217, 57, 186, 124}, " Exit on... ");
        row("CheckKey", "GroupBox2", {14, 20, 75, 17}, "Key press");
        row("CheckMouseLeft", "GroupBox2", {14, 39, 113, 17}, "Mouse LEFT click");
        row("CheckMouseRight", "GroupBox2", {14, 57, 113, 17}, "Mouse RIGHT click");
        row("CheckMouseMove", "GroupBox2", {14, 76, 113, 17}, "Mouse move");
        row("Label7", "GroupBox2", {15, 100, 155, 13}, "When none selected, use Alt+F4");
        row("BtnAllOn", "TabSheet2", {6, 6, 83, 25}, "All on");
        row("BtnAllOff", "TabSheet2", {6, 34, 83, 25}, "All off");
        row("BtnInvert", "TabSheet2", {6, 62, 83, 25}, "Invert");
        row("Label6", "TabSheet2", {6, 104, 79, 69},
            "Unselect images which you don't whant to be showed in screensaver.");
        row("ImagesList", "TabSheet2", {98, 6, 113, 177}, "");
        row("ShapePreview", "TabSheet2", {223, 2, 183, 183}, "");
        row("RxSpeedButton1", "TabSheet3", {6, 156, 399, 27},
            "Click here to find something USEFUL");
    }

    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        TConfigMain* d = Open();
        // Controls are found by object name, so a renamed control fails here and not only in its
        // position.
        auto* control = d->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        // A caption is never cut off: a single-line label or check box may grow to the right
        // from its design width to fit its text; every other control keeps its width.
        const auto* label = qobject_cast<QLabel*>(control);
        // Label6 wraps its text and so falls in the other branch: it must keep its design width of
        // 79 pixels, while a single-line label may be wider than designed.
        if (qobject_cast<QCheckBox*>(control) || (label && !label->wordWrap())) {
            QVERIFY(control->width() >= geometry.width());
            QVERIFY(control->width() >= control->sizeHint().width());
        } else {
            QCOMPARE(control->width(), geometry.width());
        }
        if (!caption.isEmpty()) {
            // A group box has no text property; asking for it gives an empty string, and the
            // caption is then taken from the title.
            QString text = control->property("text").toString();
            if (text.isEmpty())
                text = control->property("title").toString();
            QCOMPARE(text, caption);
        }
    }

    void tabOrder() {
        TConfigMain* d = Open();
        // The order is not that of the layout: the position list comes before the format list,
        // though it lies below it, and the preview button comes last, after Close.
        const QList<QWidget*> expected = {
            d->Controls().EditSeconds,     d->Controls().SpinnerSeconds,
            d->Controls().CheckTime,       d->Controls().ComboPosition,
            d->Controls().ComboFormat,     d->Controls().CheckRandom,
            d->Controls().CheckKey,        d->Controls().CheckMouseLeft,
            d->Controls().CheckMouseRight, d->Controls().CheckMouseMove,
            d->Controls().BtnAllOn,        d->Controls().BtnAllOff,
            d->Controls().BtnInvert,       d->Controls().ImagesList,
            d->Controls().BtnClose,        d->Controls().BtnPreview};
        QList<QWidget*> chain;
        // Starting from the page control, which comes first.
        for (QWidget* w = d->Controls().PageControl1->nextInFocusChain();
             w != d->Controls().PageControl1; w = w->nextInFocusChain()) {
            // The focus chain is a ring that also holds pages, labels and inner parts of controls.
            // Only the sixteen controls listed above are kept, in the order in which they are met.
            if (expected.contains(w))
                chain.append(w);
        }
        QCOMPARE(chain, expected);
    }

    void emptyLibraryShowsNoThumbnailAndStillSavesAndCloses() {
        TConfigMain* d = Open();
        QCOMPARE(d->Controls().ImagesList->count(), 0);
        QCOMPARE(d->Controls().ImagePreview->geometry(), QRect(224, 5, 177, 177));
        QVERIFY(d->Controls().ImagePreview->pixmap().isNull());
        QString message;
        const auto answered = AnswerMessageBox(&message);
        // Turns every mark off in a list that has none. With no images, the rule that one image
        // must stay selected must not bring up its message at closing.
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Minus);
        // A box would run modally inside the close, where the watcher answers it: once the
        // close returns, whether one came is settled.
        CloseDialog();
        QVERIFY(!*answered);
        // A settings file has 60 fixed bytes and one more for each image flag, so no images leave
        // exactly 60.
        QCOMPARE(SettingsFileBytes().size(), std::size_t(60));
        QVERIFY(!ImageLibrary.IsLoaded());
    }

    void settingsReachTheControls() {
        WriteLibrary(kThreeImages);
        const SettingsRecord stored = SampleSettings();
        WriteSettings(stored, 3);
        TConfigMain* d = Open();
        QCOMPARE(SaverSettings, stored); // filling the controls wrote nothing back
        QVERIFY(d->controlsReady);
        QCOMPARE(d->Controls().EditSeconds->text(), QString("25"));
        QCOMPARE(d->Controls().SpinnerSeconds->Position(), 25);
        QVERIFY(!d->Controls().CheckRandom->isChecked());
        QVERIFY(!d->Controls().CheckTime->isChecked());
        QCOMPARE(d->Controls().ComboFormat->currentIndex(), 7);
        QCOMPARE(d->Controls().ComboPosition->currentIndex(), 3);
        // The stored showClock is 0, and both lists can be used only while the clock is shown.
        QVERIFY(!d->Controls().ComboFormat->isEnabled());
        QVERIFY(!d->Controls().ComboPosition->isEnabled());
        QVERIFY(d->Controls().CheckKey->isChecked());
        QVERIFY(!d->Controls().CheckMouseLeft->isChecked());
        QVERIFY(d->Controls().CheckMouseRight->isChecked());
        QVERIFY(!d->Controls().CheckMouseMove->isChecked());
        QCOMPARE(d->Controls().ImagesList->count(), 3);
        QCOMPARE(d->Controls().ImagesList->item(0)->text(), QString("Image #1"));
        QCOMPARE(d->Controls().ImagesList->item(2)->text(), QString("Image #3"));
        QVERIFY(d->Controls().ImagesList->Checked(0));
        QVERIFY(!d->Controls().ImagesList->Checked(1));
        QVERIFY(d->Controls().ImagesList->Checked(2)); // a flag of 7 counts as on
        QCOMPARE(d->Controls().ImagesList->currentRow(), 0);
        // The picture is centred in the 183 x 183 frame at (223, 2). For 800 x 600 the thumbnail
        // is 182 x 137, so it starts at x = 223 + 1 / 2 = 223 and y = 2 + 46 / 2 = 25, with halves
        // rounded down.
        QCOMPARE(d->Controls().ImagePreview->geometry(), QRect(223, 25, 182, 137));
    }

    // There is a library but no settings file, so the controls show what ResetSettings put into
    // the record.
    void defaultsWithoutASettingsFile() {
        WriteLibrary(kThreeImages);
        TConfigMain* d = Open();
        QCOMPARE(d->Controls().EditSeconds->text(), QString("10"));
        QVERIFY(d->Controls().CheckRandom->isChecked());
        QVERIFY(d->Controls().CheckTime->isChecked());
        QVERIFY(d->Controls().ComboFormat->isEnabled());
        QCOMPARE(d->Controls().ComboFormat->currentIndex(), 0);
        QCOMPARE(d->Controls().ComboPosition->currentIndex(), 0);
        for (QCheckBox* box : {d->Controls().CheckKey, d->Controls().CheckMouseLeft,
                               d->Controls().CheckMouseRight, d->Controls().CheckMouseMove})
            QVERIFY(box->isChecked());
        for (int i = 0; i < 3; ++i)
            QVERIFY(d->Controls().ImagesList->Checked(i));
    }

    // Each row: what the user (or the code) does, whether that is a write-back, and how often the
    // event that leads to it fires.
    void eventRules() {
        // The name is printed when a rule fails. The action gets the dialog freshly opened, with
        // three images that are all switched on.
        struct Rule {
            const char* name;
            std::function<void(TConfigMain*)> act;
            bool writesBack;
        };
        // The fraction picks the arrow: the spinner is 21 pixels high, so 0.25 gives y = 5 in the
        // upper half and 0.75 gives y = 15 in the lower half.
        const auto stepAt = [](TConfigMain* d, double yFraction) {
            d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet1);
            QTest::mouseClick(d->Controls().SpinnerSeconds, Qt::LeftButton, {},
                              QPoint(5, int(d->Controls().SpinnerSeconds->height() * yFraction)));
        };
        // The page has to be shown first, because a box on a hidden page cannot take the focus.
        const auto keyInEdit = [](TConfigMain* d, Qt::Key key) {
            d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet1);
            d->Controls().EditSeconds->setFocus();
            QTest::keyClick(d->Controls().EditSeconds, key);
        };
        const std::vector<Rule> rules = {
            {"check box clicked",
             [](TConfigMain* d) { QTest::mouseClick(d->Controls().CheckKey, Qt::LeftButton); },
             true},
            {"check box set from code to a new state",
             [](TConfigMain* d) { d->Controls().CheckRandom->setChecked(false); }, true},
            {"check box set from code to its state",
             [](TConfigMain* d) { d->Controls().CheckRandom->setChecked(true); }, false},
            {"list entry picked with the keyboard",
             [](TConfigMain* d) { QTest::keyClick(d->Controls().ComboPosition, Qt::Key_Down); },
             true},
            {"list index set from code",
             [](TConfigMain* d) { d->Controls().ComboFormat->setCurrentIndex(5); }, false},
            {"spinner up arrow", [stepAt](TConfigMain* d) { stepAt(d, 0.25); }, true},
            {"spinner down arrow", [stepAt](TConfigMain* d) { stepAt(d, 0.75); }, true},
            {"Up key in the seconds box", [keyInEdit](TConfigMain* d) { keyInEdit(d, Qt::Key_Up); },
             true},
            {"Down key in the seconds box",
             [keyInEdit](TConfigMain* d) { keyInEdit(d, Qt::Key_Down); }, true},
            {"spinner position set from code",
             [](TConfigMain* d) { d->Controls().SpinnerSeconds->SetPosition(77); }, false},
            {"typing into the seconds box",
             [](TConfigMain* d) {
                 d->Controls().EditSeconds->setFocus();
                 d->Controls().EditSeconds->selectAll();
                 QTest::keyClicks(d->Controls().EditSeconds, "25");
             },
             false},
            {"selection moved with the keyboard",
             [](TConfigMain* d) { QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down); },
             false},
            {"item text clicked",
             [](TConfigMain* d) { ClickItemText(d->Controls().ImagesList, 2); }, false},
            {"marks set from code",
             [](TConfigMain* d) { d->Controls().ImagesList->SetChecked(1, false); }, false},
            {"plus key",
             [](TConfigMain* d) { QTest::keyClick(d->Controls().ImagesList, Qt::Key_Plus); }, true},
            {"minus key",
             [](TConfigMain* d) { QTest::keyClick(d->Controls().ImagesList, Qt::Key_Minus); },
             true},
            {"space bar",
             [](TConfigMain* d) { QTest::keyClick(d->Controls().ImagesList, Qt::Key_Space); },
             true},
            {"check column clicked",
             [](TConfigMain* d) {
                 QTest::mouseClick(d->Controls().ImagesList->viewport(), Qt::LeftButton, {},
                                   CheckColumnCentre(d->Controls().ImagesList, 1));
             },
             true},
        };
        WriteLibrary(kThreeImages);
        for (const Rule& rule : rules) {
            // The close at the end of the last round saved a settings file, with the sentinel in
            // it if nothing was written back. Without this the next dialog would load it.
            ClearDataFiles();
            WriteLibrary(kThreeImages);
            ResetSettings();
            TConfigMain* d = Open();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            // The spies are made after the dialog has opened, so they do not count what happens
            // while the controls are filled.
            QSignalSpy markEvents(d->Controls().ImagesList, &CheckListBox::ClickCheck);
            QSignalSpy spinnerEvents(d->Controls().SpinnerSeconds, &UpDownSpinner::Click);
            // The spinner stops at 1000, so a write-back is bound to replace 4242 with a value the
            // spinner can hold.
            SaverSettings.intervalSeconds = kSentinel;
            rule.act(d);
            const bool wroteBack = SaverSettings.intervalSeconds != kSentinel;
            QVERIFY2(wroteBack == rule.writesBack, rule.name);
            // One action may raise at most one of these events. Plus and minus change several
            // marks but must not report each mark on its own.
            QVERIFY2(markEvents.count() + spinnerEvents.count() <= 1, rule.name);
            if (wroteBack) {
                // The write-back mirrors every control.
                QCOMPARE(SaverSettings.intervalSeconds, d->Controls().SpinnerSeconds->Position());
                // Compares on and off rather than the numbers, as the list only knows whether a
                // mark is set.
                for (int i = 0; i < 3; ++i)
                    QCOMPARE(SaverSettings.imageEnabled[i] != 0,
                             d->Controls().ImagesList->Checked(i));
            }
            CloseDialog();
        }
    }

    void imageListGestures() {
        WriteLibrary(kThreeImages);
        TConfigMain* d = Open();
        QSignalSpy markEvents(d->Controls().ImagesList, &CheckListBox::ClickCheck);
        // One event covers all three marks, and the settings already hold the new flags when the
        // key has been handled.
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Minus);
        QCOMPARE(markEvents.count(), 1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(SaverSettings.imageEnabled[i], std::uint8_t(0));
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Plus);
        QCOMPARE(markEvents.count(), 2);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(SaverSettings.imageEnabled[i], std::uint8_t(1));
        // The space bar toggles only the current row, which is still the first.
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Space);
        QCOMPARE(markEvents.count(), 3);
        QCOMPARE(SaverSettings.imageEnabled[0], std::uint8_t(0));
        QCOMPARE(SaverSettings.imageEnabled[1], std::uint8_t(1));
        // A click on the check mark of item 2 selects it (its thumbnail shows) and toggles it.
        QTest::mouseClick(d->Controls().ImagesList->viewport(), Qt::LeftButton, {},
                          CheckColumnCentre(d->Controls().ImagesList, 1));
        QCOMPARE(markEvents.count(), 4);
        QCOMPARE(d->Controls().ImagesList->currentRow(), 1);
        QCOMPARE(SaverSettings.imageEnabled[1], std::uint8_t(0));
        // The second image is 600 x 800. Its thumbnail of 137 x 182 is centred across the frame: x
        // = 223 + 46 / 2 = 246.
        QCOMPARE(d->Controls().ImagePreview->geometry(), QRect(246, 2, 137, 182));
        // Selecting with the keyboard shows that image's thumbnail and toggles nothing.
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
        QCOMPARE(d->Controls().ImagePreview->geometry(), QRect(223, 2, 183, 183));
        QCOMPARE(markEvents.count(), 4);
        // Two quick clicks on a check mark are two clicks: the mark toggles twice.
        QWidget* viewport = d->Controls().ImagesList->viewport();
        const QPoint mark = CheckColumnCentre(d->Controls().ImagesList, 2);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, mark);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, mark);
        // Four events had come before, and the click and the double click add one each. The flag
        // was 1 since the plus key, so it goes to 0 and back to 1.
        QCOMPARE(markEvents.count(), 6);
        QCOMPARE(SaverSettings.imageEnabled[2], std::uint8_t(1));
    }

    void draggingTheSelectionShowsWhereItEnds() {
        WriteLibrary(kThreeImages);
        TConfigMain* d = Open();
        QSignalSpy selections(d->Controls().ImagesList, &CheckListBox::Click);
        QWidget* viewport = d->Controls().ImagesList->viewport();
        // Takes a point 20 pixels right of the row's centre, on the item's text and away from its
        // check mark.
        const auto textOf = [d](int row) {
            return d->Controls()
                       .ImagesList->visualItemRect(d->Controls().ImagesList->item(row))
                       .center() +
                   QPoint(20, 0);
        };
        QTest::mousePress(viewport, Qt::LeftButton, {}, textOf(1));
        // The event is built by hand because it must say that the left button is held. The move
        // itself changes no button, hence NoButton first and LeftButton as the state.
        QMouseEvent drag(QEvent::MouseMove, textOf(2), viewport->mapToGlobal(textOf(2)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drag);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, textOf(2));
        QCOMPARE(d->Controls().ImagesList->currentRow(), 2);
        // The press selects row 1 and the drag moves the selection to row 2. The preview must
        // follow the second event and not stay at the place of image 2, which starts at x = 246.
        QCOMPARE(selections.count(), 2);
        QCOMPARE(d->Controls().ImagePreview->geometry(),
                 QRect(223, 2, 183, 183)); // image 3's thumbnail
    }

    void writeBackRewritesEveryField() {
        WriteLibrary(kThreeImages);
        WriteSettings(SampleSettings(), 3);
        TConfigMain* d = Open();
        // Starts from the current record, so the stamps and the flags past the third keep their
        // values and must come through the write-back unchanged.
        SettingsRecord garbage = SaverSettings;
        for (std::int32_t* field :
             {&garbage.intervalSeconds, &garbage.randomOrder, &garbage.showClock,
              &garbage.clockFormat, &garbage.clockPosition, &garbage.exitOnKey,
              &garbage.exitOnLeftClick, &garbage.exitOnRightClick, &garbage.exitOnMouseMove})
            *field = 99;
        garbage.imageEnabled[0] = 5;
        garbage.imageEnabled[1] = 5;
        garbage.imageEnabled[2] = 5;
        SaverSettings = garbage;
        // The point (5, 8) lies on the box itself, at the left end and half way down its 17
        // pixels, so it hits however wide the caption makes the control.
        QTest::mouseClick(d->Controls().CheckTime, Qt::LeftButton, {}, QPoint(5, 8));
        SettingsRecord expected = SampleSettings();
        expected.showClock = 1;
        expected.imageEnabled[1] = 0;
        expected.imageEnabled[2] = 1; // a write-back stores only 0 and 1
        // The 99s and 5s are gone, because the write-back takes its values from the controls and
        // not from the record. The controls still show the sample's settings, except for the clock
        // just switched on.
        QCOMPARE(SaverSettings, expected);
        QVERIFY(d->Controls().ComboFormat->isEnabled());
        QVERIFY(d->Controls().ComboPosition->isEnabled());
        QTest::mouseClick(d->Controls().CheckTime, Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(SaverSettings.showClock, 0);
        QVERIFY(!d->Controls().ComboFormat->isEnabled());
        QVERIFY(!d->Controls().ComboPosition->isEnabled());
    }

    void imagePageButtons() {
        WriteLibrary(kThreeImages);
        SettingsRecord stored = SampleSettings(); // flags 1, 0, 7
        WriteSettings(stored, 3);
        TConfigMain* d = Open();
        QString message;
        // No message is expected here. The watcher is there to notice one, and to answer it so
        // that it could not block the test.
        const auto answered = AnswerMessageBox(&message);
        // The sentinel stays as long as no write-back runs, though the buttons below change the
        // image flags directly.
        SaverSettings.intervalSeconds = kSentinel;
        QTest::mouseClick(d->Controls().BtnInvert, Qt::LeftButton);
        QCOMPARE(SaverSettings.imageEnabled[0], std::uint8_t(0));
        QCOMPARE(SaverSettings.imageEnabled[1], std::uint8_t(1));
        QCOMPARE(SaverSettings.imageEnabled[2], std::uint8_t(0)); // 7 was on
        QVERIFY(!d->Controls().ImagesList->Checked(0));
        QVERIFY(d->Controls().ImagesList->Checked(1));
        QVERIFY(!d->Controls().ImagesList->Checked(2));
        // A second Invert brings back the marks on, off, on.
        QTest::mouseClick(d->Controls().BtnInvert, Qt::LeftButton);
        QVERIFY(d->Controls().ImagesList->Checked(0));
        QVERIFY(!d->Controls().ImagesList->Checked(1));
        QVERIFY(d->Controls().ImagesList->Checked(2));
        QTest::mouseClick(d->Controls().BtnAllOff, Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(SaverSettings.imageEnabled[i], std::uint8_t(0));
            QVERIFY(!d->Controls().ImagesList->Checked(i));
        }
        QTest::mouseClick(d->Controls().BtnAllOn, Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(SaverSettings.imageEnabled[i], std::uint8_t(1));
            QVERIFY(d->Controls().ImagesList->Checked(i));
        }
        // As at closing, a box would run modally inside the click's handler.
        QTest::mouseClick(d->Controls().BtnAllOff, Qt::LeftButton);
        QVERIFY(!*answered); // every image may be off while the dialog stays open
        QCOMPARE(SaverSettings.intervalSeconds, kSentinel); // the buttons run no write-back
    }

    void closingKeepsOneImageAndSaves() {
        WriteLibrary(kThreeImages);
        WriteSettings(SampleSettings(), 3);
        TConfigMain* d = Open();
        // The thumbnail arrives some time after the dialog opens. It has to be there before the
        // close, so that its survival can be checked at the end.
        QTRY_VERIFY(!d->Controls().ImagePreview->pixmap().isNull());
        QTest::mouseClick(d->Controls().BtnAllOff, Qt::LeftButton);
        QString message;
        // Has to come before the click, because the message opens inside the handling of that
        // click and would block it.
        const auto answered = AnswerMessageBox(&message);
        QTest::mouseClick(d->Controls().BtnClose, Qt::LeftButton);
        QVERIFY(*answered);
        QCOMPARE(message, QString("Oooops! You unselected ALL images! At least one image must be "
                                  "selected. We just selected the first image for you."));
        QVERIFY(d->Controls().ImagesList->Checked(0));
        QVERIFY(!d->isVisible());
        QVERIFY(!ImageLibrary.IsLoaded());
        const std::vector<std::uint8_t> bytes = SettingsFileBytes();
        // That is 60 fixed bytes and 3 flags. The flags start at byte 48, so the last 12 fixed
        // bytes follow them.
        QCOMPARE(bytes.size(), std::size_t(63));
        QCOMPARE(bytes[48], std::uint8_t(1));
        QCOMPARE(bytes[49], std::uint8_t(0));
        QCOMPARE(bytes[50], std::uint8_t(0));
        const SettingsRecord saved = SettingsFileRecord();
        // Only the image flags may have changed, so the nine other fields are compared with the
        // sample, and the stamps on their own below.
        QCOMPARE(NineFields(saved), NineFields(SampleSettings()));
        QCOMPARE(saved.dayStampA, 40000);
        QCOMPARE(saved.stampCount, 3);
        QCOMPARE(saved.dayStampB, 40001);
        // The thumbnail keeps its own pixels after the library is gone.
        QVERIFY(!d->Controls().ImagePreview->pixmap().isNull());
        QCOMPARE(d->Controls().ImagePreview->pixmap().size(), QSize(182, 137));
    }

    void everyWayOfClosingRunsTheCloseSteps_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Close button") << 0;
        QTest::newRow("title bar close box") << 1;
        QTest::newRow("Alt+F4 in the image list") << 2;
        QTest::newRow("Alt+F4 in the seconds box") << 3;
    }

    void everyWayOfClosingRunsTheCloseSteps() {
        QFETCH(int, way);
        WriteLibrary(kThreeImages);
        TConfigMain* d = Open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Random order is on by default, so a 0 in the file at the end proves that this way of
        // closing has saved.
        QTest::mouseClick(d->Controls().CheckRandom, Qt::LeftButton, {},
                          QPoint(5, 8)); // write-back: 0
        QCOMPARE(SaverSettings.randomOrder, 0);
        switch (way) {
        case 0:
            QTest::mouseClick(d->Controls().BtnClose, Qt::LeftButton);
            break;
        case 1:
            // This is QWidget's own close, the path a title bar takes, and not the dialog's Close
            // that other tests call.
            d->close();
            break;
        case 2:
            d->Controls().ImagesList->setFocus();
            // The key goes to the control with the focus, so the combination has to work from
            // inside the list and not only on the window itself.
            QTest::keyClick(d->Controls().ImagesList, Qt::Key_F4, Qt::AltModifier);
            break;
        case 3:
            d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet1);
            d->Controls().EditSeconds->setFocus();
            QTest::keyClick(d->Controls().EditSeconds, Qt::Key_F4, Qt::AltModifier);
            break;
        }
        QVERIFY(!d->isVisible());
        QVERIFY(!ImageLibrary.IsLoaded());
        QCOMPARE(SettingsFileRecord().randomOrder, 0);
        QCOMPARE(SettingsFileBytes().size(), std::size_t(63));
    }

    // The dialog frees the library once: when it closes, or, never closed, when it is destroyed. A
    // library loaded after it closed belongs to whoever loaded it.
    void theLibraryIsFreedOnce() {
        WriteLibrary(kThreeImages);
        Open();
        // Destroyed without Close, so the freeing has to come from the destruction.
        dialog.reset();
        QVERIFY(!ImageLibrary.IsLoaded());

        TConfigMain* d = Open();
        d->Close();
        QVERIFY(!ImageLibrary.IsLoaded());
        // This store was loaded by the test after the dialog had given its own back. Destroying
        // the dialog must leave all three images loaded.
        LoadImageLibrary();
        dialog.reset();
        QVERIFY(ImageLibrary.IsLoaded());
        QCOMPARE(ImageLibrary.imageCount, 3);
    }

    void typedSecondsCountOnlyAtTheNextWriteBack_data() {
        QTest::addColumn<int>("then");
        QTest::newRow("close") << 0;
        QTest::newRow("click a check box") << 1;
        QTest::newRow("toggle a mark") << 2;
        QTest::newRow("pick a list entry") << 3;
    }

    void typedSecondsCountOnlyAtTheNextWriteBack() {
        QFETCH(int, then);
        WriteLibrary(kThreeImages);
        TConfigMain* d = Open();
        d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet1);
        d->Controls().EditSeconds->setFocus();
        d->Controls().EditSeconds->selectAll();
        QTest::keyClicks(d->Controls().EditSeconds, "25");
        // The record keeps the default of 10 while the box already shows 25.
        QCOMPARE(SaverSettings.intervalSeconds, 10);
        switch (then) {
        case 0:
            CloseDialog();
            // Closing saves the record as it stands and does not read the controls, so the typed
            // number is lost.
            QCOMPARE(SettingsFileRecord().intervalSeconds, 10);
            return;
        case 1:
            // A write-back started by one control reads the others too, so this click also carries
            // the typed seconds into the record.
            QTest::mouseClick(d->Controls().CheckMouseMove, Qt::LeftButton, {}, QPoint(5, 8));
            break;
        case 2:
            d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet2);
            QTest::keyClick(d->Controls().ImagesList, Qt::Key_Space);
            break;
        case 3:
            // The format list can take the key because the clock is shown by default; with the
            // clock off it would be disabled.
            QTest::keyClick(d->Controls().ComboFormat, Qt::Key_Down);
            break;
        }
        QCOMPARE(SaverSettings.intervalSeconds, 25);
    }

    void spinnerLimits() {
        WriteLibrary(kThreeImages);
        SettingsRecord stored;
        stored.imageEnabled.fill(1);
        // Starts at the lower limit, so the first Down key has nowhere to go.
        stored.intervalSeconds = 1;
        WriteSettings(stored, 3);
        TConfigMain* d = Open();
        d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet1);
        QSignalSpy steps(d->Controls().SpinnerSeconds, &UpDownSpinner::Click);
        d->Controls().EditSeconds->setFocus();
        QTest::keyClick(d->Controls().EditSeconds, Qt::Key_Down);
        QCOMPARE(d->Controls().SpinnerSeconds->Position(), 1);
        QCOMPARE(steps.count(), 0); // no change, no event
        QTest::keyClick(d->Controls().EditSeconds, Qt::Key_Up);
        QCOMPARE(SaverSettings.intervalSeconds, 2);
        // Setting the position from code raises no event, so only the key press after it adds to
        // the count.
        d->Controls().SpinnerSeconds->SetPosition(999);
        QTest::keyClick(d->Controls().EditSeconds, Qt::Key_Up);
        QCOMPARE(d->Controls().EditSeconds->text(), QLocale().toString(1000));
        QCOMPARE(SaverSettings.intervalSeconds, 1000);
        QTest::keyClick(d->Controls().EditSeconds, Qt::Key_Up);
        QCOMPARE(d->Controls().SpinnerSeconds->Position(), 1000);
        // The two steps are from 1 to 2 and from 999 to 1000. The presses at either limit added
        // nothing.
        QCOMPARE(steps.count(), 2);
        QCOMPARE(d->Controls().SpinnerSeconds->Minimum(), 1);
        QCOMPARE(d->Controls().SpinnerSeconds->Maximum(), 1000);
        // A typed number with separators counts; one out of range does not replace the position.
        d->Controls().EditSeconds->setText("1,000");
        QCOMPARE(d->Controls().SpinnerSeconds->Position(), 1000);
        d->Controls().EditSeconds->setText("abc");
        QCOMPARE(d->Controls().SpinnerSeconds->Position(), 1000);
        // 5000 is beyond the maximum, so the spinner keeps 1000, and the write-back started by the
        // click stores that instead of the text.
        d->Controls().EditSeconds->setText("5000");
        QTest::mouseClick(d->Controls().CheckKey, Qt::LeftButton, {}, QPoint(5, 8));
        // A control gets focus events only in the active window, and it is the loss of the focus
        // that puts the text right.
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->Controls().EditSeconds->setFocus();
        d->Controls().CheckKey->setFocus();
        QCOMPARE(SaverSettings.intervalSeconds, 1000);
        // Leaving the box puts the held position back in place of text it cannot hold.
        QCOMPARE(d->Controls().EditSeconds->text(), QLocale().toString(1000));
    }

    void storedValuesOutsideTheControls() {
        WriteLibrary(kThreeImages);
        SettingsRecord stored = SampleSettings();
        // Each of the three values is out of its control's reach: below the minimum of 1, past the
        // 36 formats, and before the first position.
        stored.intervalSeconds = 0;
        stored.clockFormat = 99;
        stored.clockPosition = -1;
        WriteSettings(stored, 3);
        {
            TConfigMain* d = Open();
            QCOMPARE(d->Controls().EditSeconds->text(), QString("1"));
            // An index the list does not have selects nothing, while the seconds are brought up to
            // the minimum.
            QCOMPARE(d->Controls().ComboFormat->currentIndex(), -1);
            QCOMPARE(d->Controls().ComboPosition->currentIndex(), -1);
            CloseDialog(); // no write-back: the stored values go back unchanged
            const SettingsRecord saved = SettingsFileRecord();
            QCOMPARE(saved.intervalSeconds, 0);
            QCOMPARE(saved.clockFormat, 99);
            QCOMPARE(saved.clockPosition, -1);
        }
        TConfigMain* d = Open();
        // Any write-back now replaces the odd values. A list with nothing selected counts as its
        // first entry, and the list is made to show that entry as well.
        QTest::mouseClick(d->Controls().CheckKey, Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(SaverSettings.intervalSeconds, 1);
        QCOMPARE(SaverSettings.clockFormat, 0);
        QCOMPARE(SaverSettings.clockPosition, 0);
        QCOMPARE(d->Controls().ComboFormat->currentIndex(), 0);
        QCOMPARE(d->Controls().ComboPosition->currentIndex(), 0);
    }

    // The larger side fills the 183-pixel frame, though for some sizes it comes out as 182. The
    // thumbnail is centred: x = 223 + (183 - width) / 2 and y = 2 + (183 - height) / 2, rounded
    // down. For 1280 x 1024 the height is 146, so y = 2 + 18 = 20. Small pictures are enlarged, as
    // 100 x 50 shows.
    void thumbnailTable_data() {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRect>("thumbnail");
        QTest::newRow("800x600") << QSize(800, 600) << QRect(223, 25, 182, 137);
        QTest::newRow("1600x1200") << QSize(1600, 1200) << QRect(223, 25, 182, 137);
        QTest::newRow("1024x768") << QSize(1024, 768) << QRect(223, 25, 183, 137);
        QTest::newRow("640x480") << QSize(640, 480) << QRect(223, 25, 183, 137);
        QTest::newRow("600x800") << QSize(600, 800) << QRect(246, 2, 137, 182);
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QRect(223, 20, 183, 146);
        QTest::newRow("183x183") << QSize(183, 183) << QRect(223, 2, 183, 183);
        QTest::newRow("366x183") << QSize(366, 183) << QRect(223, 48, 183, 91);
        QTest::newRow("100x50") << QSize(100, 50) << QRect(223, 48, 182, 91);
        // The height would be less than one pixel and becomes 0. The place is still worked out: y
        // = 2 + 91 = 93.
        QTest::newRow("1000x1") << QSize(1000, 1) << QRect(223, 93, 182, 0);
    }

    void thumbnailTable() {
        QFETCH(QSize, image);
        QFETCH(QRect, thumbnail);
        // The picture under test comes second, so it is shown by moving the selection and not by
        // opening the dialog.
        WriteLibrary({QSize(50, 40), image});
        TConfigMain* d = Open();
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
        QCOMPARE(d->Controls().ImagesList->currentRow(), 1);
        QCOMPARE(d->Controls().ImagePreview->geometry(), thumbnail);
        // A thumbnail without height has no pixels, so there is no picture to wait for.
        if (thumbnail.height() == 0) {
            QVERIFY(d->Controls().ImagePreview->pixmap().isNull());
        } else {
            QTRY_COMPARE(d->Controls().ImagePreview->pixmap().size(), thumbnail.size());
        }
        // Selecting it again gives the same thumbnail at the same place.
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Up);
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
        QCOMPARE(d->Controls().ImagePreview->geometry(), thumbnail);
    }

    void thumbnailPixelsAndDecoding() {
        WriteLibrary({QSize(183, 183), QSize(366, 366)});
        TConfigMain* d = Open();
        // Both references point into the global store and end with it, so they must not be used
        // after the Close below.
        const JpegImage& first = (*ImageLibrary.images)[0];
        const JpegImage& second = (*ImageLibrary.images)[1];
        // 183 x 183 is shown one to one: the thumbnail holds the decoded pixels exactly.
        QTRY_VERIFY(!d->Controls().ImagePreview->pixmap().isNull());
        QCOMPARE(
            d->Controls().ImagePreview->pixmap().toImage().convertToFormat(QImage::Format_RGB888),
            DecodeJpeg(first.Bytes(), false));
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
        // 366 x 366 halves: each thumbnail pixel is the mean of a 2 x 2 source block.
        const QImage source = DecodeJpeg(second.Bytes(), false);
        QTRY_COMPARE(d->Controls().ImagePreview->pixmap().size(), QSize(183, 183));
        const QImage thumb =
            d->Controls().ImagePreview->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
        // Corners and inner points are sampled. For p = (90, 45) the block starts at (180, 90) and
        // ends at (181, 91).
        for (QPoint p : {QPoint(0, 0), QPoint(90, 45), QPoint(182, 182), QPoint(17, 150)}) {
            int sum[3] = {0, 0, 0};
            for (QPoint q : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QColor c = source.pixelColor(2 * p + q);
                sum[0] += c.red();
                sum[1] += c.green();
                sum[2] += c.blue();
            }
            const QColor t = thumb.pixelColor(p);
            // Adding 2 before the division rounds to the nearest value: a sum of 10 gives 3, where
            // a plain division would give 2.
            QCOMPARE(t.red(), (sum[0] + 2) / 4);
            QCOMPARE(t.green(), (sum[1] + 2) / 4);
            QCOMPARE(t.blue(), (sum[2] + 2) / 4);
        }
        // The library keeps no decoded pixels for the thumbnails; going back to an image shows its
        // kept thumbnail at once, without a decode.
        QVERIFY(!first.HasBitmap());
        QVERIFY(!second.HasBitmap());
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Up);
        // Compared once, without waiting, because a thumbnail already made must be back as soon as
        // the key has been handled.
        QCOMPARE(d->Controls().ImagePreview->pixmap().size(), QSize(183, 183));
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
        QCOMPARE(
            d->Controls().ImagePreview->pixmap().toImage().convertToFormat(QImage::Format_RGB888),
            thumb);
        // Taken before the close, to show that the picture does not depend on the library's
        // memory.
        const QImage before = d->Controls().ImagePreview->pixmap().toImage();
        d->Close();
        QVERIFY(!ImageLibrary.IsLoaded());
        QCOMPARE(d->Controls().ImagePreview->pixmap().toImage(), before);
    }

    void awkwardLibraries_data() {
        QTest::addColumn<Awkward>("kind");
        QTest::addColumn<QSize>("firstThumbnail"); // empty: nothing drawn
        QTest::addColumn<bool>("errorReported");
        QTest::addColumn<QString>("note"); // what the note on the Images page says, if anything
        QTest::newRow("missing") << Awkward::Missing << QSize() << false << "No image library";
        QTest::newRow("unreadable") << Awkward::Unreadable << QSize() << false << "cannot be read";
        QTest::newRow("empty") << Awkward::Empty << QSize() << false << "";
        QTest::newRow("undecodable first") << Awkward::UndecodableFirst << QSize() << true << "";
        // An entry of no bytes shows nothing, like a damaged one, but it is not reported as an
        // error.
        QTest::newRow("0-byte first") << Awkward::ZeroByteFirst << QSize() << false << "";
        QTest::newRow("greyscale") << Awkward::Greyscale << QSize(182, 137) << false << "";
        QTest::newRow("progressive") << Awkward::Progressive << QSize(182, 137) << false << "";
    }

    // A thumbnail's error box opens from the event loop once the decode's delivery is over (every
    // receiver of the failure has heard of it), never in a modal loop inside that delivery.
    void thumbnailErrorBoxOpensAfterItsDelivery() {
        WriteAwkwardLibrary(Awkward::UndecodableFirst);
        TConfigMain* d = Open();
        auto* maker = d->findChild<ThumbnailMaker*>();
        QVERIFY(maker);
        // Connected after the dialog: called once the dialog's own receiver has returned.
        bool delivered = false;
        QObject hearing; // the connection ends with it, before the flag it sets
        connect(maker, &ThumbnailMaker::Failed, &hearing,
                [&] { delivered = true; }); // clazy:exclude=lambda-in-connect (ends with hearing)
        bool deliveredWhenShown = false;
        // Notes the state at the moment the box opens. A box opened inside the dialog's own
        // receiver would find the flag still false, since the receiver connected later would not
        // have run yet.
        const auto answered = WhenModalWindowOpens([&](QWidget* box) {
            deliveredWhenShown = delivered;
            qobject_cast<QMessageBox*>(box)->accept();
        });
        QTRY_VERIFY_WITH_TIMEOUT(*answered, 10000);
        QVERIFY(deliveredWhenShown);
        QVERIFY(d->Controls().ImagePreview->pixmap().isNull());
    }

    // Every library opens the dialog; what is drawn and what is saved fit the library.
    void awkwardLibraries() {
        QFETCH(Awkward, kind);
        QFETCH(QSize, firstThumbnail);
        QFETCH(bool, errorReported);
        QFETCH(QString, note);
        // The file holds three flags whatever the library holds, so at the end one can tell flags
        // kept from the file from flags of the library.
        WriteSettings(SampleSettings(), 3); // flags 1, 0, 7
        const int count = WriteAwkwardLibrary(kind);
        QString error;
        // In place before the dialog opens, because the report of a damaged first image can come
        // as soon as events are handled.
        const auto answered = AnswerMessageBox(&error);
        TConfigMain* d = Open();
        QCOMPARE(d->Controls().ImagesList->count(), count);
        if (errorReported) {
            QTRY_VERIFY(*answered);
            QVERIFY(error.startsWith("JPEG error #"));
            QVERIFY(d->Controls().ImagePreview->pixmap().isNull());
        }
        if (firstThumbnail.isValid())
            QTRY_COMPARE(d->Controls().ImagePreview->pixmap().size(), firstThumbnail);
        else
            QVERIFY(d->Controls().ImagePreview->pixmap().isNull());
        QCOMPARE(d->Controls().LabelNoLibrary->isVisibleTo(d->Controls().TabSheet2),
                 !note.isEmpty());
        if (!note.isEmpty()) {
            // The note may hold zero-width spaces, at which a long path can wrap. They are taken
            // out so that the path can be found as one piece.
            const QString shown = d->Controls().LabelNoLibrary->text().remove(QChar(0x200B));
            QVERIFY2(shown.contains(note), qPrintable(shown));
            QVERIFY(shown.contains(QString::fromStdString(LibraryPath())));
            QVERIFY(shown.contains("quillmere-library"));
            // The whole note fits its label.
            QVERIFY(d->Controls().LabelNoLibrary->heightForWidth(
                        d->Controls().LabelNoLibrary->width()) <=
                    d->Controls().LabelNoLibrary->height());
        }
        // Holds for the four kinds with two entries. The others have no row to move to.
        if (count == 2) {
            // The second image shows; going back to the first shows nothing again, and an error
            // is not reported a second time.
            QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
            QTRY_COMPARE(d->Controls().ImagePreview->pixmap().size(), QSize(182, 137));
            QTest::keyClick(d->Controls().ImagesList, Qt::Key_Up);
            if (!firstThumbnail.isValid())
                QVERIFY(d->Controls().ImagePreview->pixmap().isNull());
            QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
            QTRY_COMPARE(d->Controls().ImagePreview->pixmap().size(), QSize(182, 137));
            // A second report would now be open as a modal window, as the watcher set above
            // answers only one.
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
        }
        // Another setting changes; the image flags are those of the library, or with no library
        // the ones the file held.
        QTest::mouseClick(d->Controls().CheckRandom, Qt::LeftButton);
        CloseDialog();
        const std::vector<std::uint8_t> bytes = SettingsFileBytes();
        const SettingsRecord saved = SettingsFileRecord();
        QCOMPARE(saved.randomOrder, 1);
        const bool noLibrary = kind == Awkward::Missing || kind == Awkward::Unreadable;
        // With no library the three flags of the old file are written again, giving 63 bytes.
        // Otherwise there is one flag for each image: 62 bytes for two, 60 for an empty library.
        QCOMPARE(bytes.size(), std::size_t(60 + (noLibrary ? 3 : count)));
        if (noLibrary) {
            // The 7 is still a 7. The click ran a write-back, which turns flags into 0 or 1 only
            // for images in the list, and here the list is empty.
            QCOMPARE(saved.imageEnabled[1], std::uint8_t(0));
            QCOMPARE(saved.imageEnabled[2], std::uint8_t(7));
        }
    }

    // The thumbnail of a large picture comes from a reduced decode; it looks the same as the area
    // average of the full-size decode.
    void reducedDecodeLooksLikeTheFullSizeAverage_data() {
        // The row names state the reduction. An eighth of 4000 x 3000 is 500 x 375; a quarter of
        // 1600 x 1200 and a half of 800 x 600 are both 400 x 300. Each is still larger than the
        // thumbnail asked for, so some averaging is left to do.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("an eighth") << QSize(4000, 3000) << QSize(182, 137);
        QTest::newRow("a quarter") << QSize(1600, 1200) << QSize(182, 137);
        QTest::newRow("a half") << QSize(800, 600) << QSize(182, 137);
        QTest::newRow("an eighth, pixel ratio 2") << QSize(4000, 3000) << QSize(364, 274);
    }

    void reducedDecodeLooksLikeTheFullSizeAverage() {
        QFETCH(QSize, picture);
        QFETCH(QSize, thumbnail);
        // Ramps, hard-edged blocks and grain: detail that a careless reduction would show.
        QImage source = FixturePicture(picture, 1);
        // A fixed start value gives the same grain in each run, so the measured differences can be
        // compared between runs.
        std::uint32_t noise = 12345;
        for (int y = 0; y < source.height(); ++y) {
            uchar* line = source.scanLine(y);
            for (int x = 0; x < source.width(); ++x) {
                // In every other block of 97 x 61 pixels the third byte of each pixel, blue in
                // RGB888, is set to 230. The block edges fall on no multiple of 8, so they do not
                // line up with the JPEG's own blocks.
                if (((x / 97) + (y / 61)) % 2 == 0)
                    line[3 * x + 2] = 230;
                noise = noise * 1103515245u + 12345u;
                // Five bits give 0 to 31, so the grain runs from -16 to 15. It is the same for all
                // three colours of a pixel, and the clamp below keeps the sum within a byte.
                const int grain = static_cast<int>((noise >> 16) & 31) - 16;
                for (int c = 0; c < 3; ++c)
                    line[3 * x + c] =
                        static_cast<uchar>(std::clamp(line[3 * x + c] + grain, 0, 255));
            }
        }
        const std::vector<std::uint8_t> jpeg = EncodeJpeg(source, 90, false);
        // Gets the compressed bytes and the size of the picture, so it can choose a reduced
        // decode. The image built next goes through every pixel and serves as the measure.
        const QImage reduced = MakeJpegThumbnail(jpeg, picture.width(), picture.height(),
                                                 thumbnail.width(), thumbnail.height(), false);
        const QImage full =
            MakeThumbnail(DecodeJpeg(jpeg, false), thumbnail.width(), thumbnail.height());
        QCOMPARE(reduced.size(), thumbnail);
        QCOMPARE(reduced.format(), full.format());
        struct Difference {
            double mean = 0;
            double farShare = 0; // values more than 16 apart
        };
        // Needs two images of the same size with three bytes for each pixel, which the checks
        // above ensure. It goes row by row, because rows may end in padding bytes that must not be
        // compared.
        const auto compare = [](const QImage& a, const QImage& b) {
            long long total = 0;
            long long far = 0;
            for (int y = 0; y < a.height(); ++y) {
                const uchar* p = a.constScanLine(y);
                const uchar* q = b.constScanLine(y);
                for (int i = 0; i < 3 * a.width(); ++i) {
                    const int difference = std::abs(int(p[i]) - int(q[i]));
                    total += difference;
                    far += difference > 16 ? 1 : 0;
                }
            }
            const double values = 3.0 * a.width() * a.height();
            return Difference{double(total) / values, double(far) / values};
        };
        const Difference toFull = compare(reduced, full);
        qInfo("against the full-size average: mean %.3f, %.2f%% beyond 16", toFull.mean,
              100 * toFull.farShare);
        // About one level on average, and only a stray edge pixel visibly apart.
        QVERIFY(toFull.mean < 1.5);
        // A thumbnail of 182 x 137 has 74802 values, so fewer than 749 of them may be more than 16
        // apart.
        QVERIFY(toFull.farShare < 0.01);
    }

    // The thumbnail is made for the frame's device pixels: at a pixel ratio of 2 (run with
    // QT_SCALE_FACTOR=2) it has twice the pixels, each drawn one to one.
    void thumbnailAtDevicePixels() {
        WriteLibrary({QSize(1600, 1200)});
        TConfigMain* d = Open();
        const qreal ratio = d->Controls().ImagePreview->devicePixelRatioF();
        // At a ratio of 2 this is 364 x 274 pixels, while the control itself stays 182 x 137.
        const QSize device(qRound(182 * ratio), qRound(137 * ratio));
        QCOMPARE(d->Controls().ImagePreview->size(), QSize(182, 137));
        QTRY_COMPARE(d->Controls().ImagePreview->pixmap().size(), device);
        QCOMPARE(d->Controls().ImagePreview->pixmap().devicePixelRatio(), ratio);
        const JpegImage& image = (*ImageLibrary.images)[0];
        QImage shown =
            d->Controls().ImagePreview->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
        shown.setDevicePixelRatio(1);
        // Equal in each pixel to a thumbnail made directly for the device size, so nothing was
        // scaled a second time on the way to the screen.
        QCOMPARE(shown, MakeJpegThumbnail(image.Bytes(), 1600, 1200, device.width(),
                                          device.height(), false));
        qInfo("device-pixel ratio %.2f", ratio);
    }

    // A large picture decodes away from the window: the selection returns before its thumbnail
    // exists, the window keeps handling events while it decodes, and closing then takes no time.
    void aLargePictureDecodesWhileTheWindowAnswers() {
        const std::vector<std::uint8_t> large =
            EncodeJpeg(FixturePicture(QSize(6000, 4000), 1), 90, true);
        const std::vector<std::uint8_t> small =
            EncodeJpeg(FixturePicture(QSize(64, 48), 0), 90, false);
        // The small picture comes first so that the dialog is soon ready. The two large ones give
        // one decode to be waited for and one to be interrupted by the close.
        QVERIFY(WriteLibraryEntries(LibraryPath(), {small, large, large}));
        TConfigMain* d = Open();
        QTRY_VERIFY(!d->Controls().ImagePreview->pixmap().isNull());
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
        const qint64 selection = clock.elapsed();
        // The place is known before the decode, from the picture's size alone: 6000 x 4000 gives
        // 183 x 122, and y = 2 + 61 / 2 = 32.
        QCOMPARE(d->Controls().ImagePreview->geometry(), QRect(223, 32, 183, 122));
        QVERIFY(
            d->Controls().ImagePreview->pixmap().isNull()); // not the previous picture, stretched
        // The longest the event loop went without running a 10 ms timer while the picture decoded.
        qint64 longestGap = 0;
        qint64 last = clock.elapsed();
        QTimer ticks;
        // The callback writes to variables declared before the timer. They outlive it, as local
        // variables are destroyed in reverse order.
        connect(&ticks, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        ticks.start(10);
        QTRY_COMPARE_WITH_TIMEOUT(d->Controls().ImagePreview->pixmap().size(), QSize(183, 122),
                                  30000);
        ticks.stop();
        const qint64 decoded = clock.elapsed();
        qInfo("selection %lld ms, thumbnail after %lld ms, longest event-loop gap %lld ms",
              selection, decoded, longestGap);
        // The limit is for the time until the key press returns, not for the decode, which may
        // take up to 30 seconds.
        QVERIFY(selection < 250);
        QVERIFY(longestGap < 250);
        QVERIFY(!(*ImageLibrary.images)[1].HasBitmap());

        // Closing while the next large thumbnail is being made takes no time either.
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
        // The key press above has just asked for the third picture, so this measures a close in
        // the middle of a decode.
        clock.restart();
        d->Close();
        QVERIFY(clock.elapsed() < 250);
        QVERIFY(!d->isVisible());
        QVERIFY(d->Controls().ImagePreview->pixmap().isNull()); // it was still being made
    }

    // The clock-format list opens below its box with 25 rows, not all 36.
    void clockFormatListShows25Rows() {
        TConfigMain* d = Open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet1);
        d->Controls().CheckTime->setChecked(true);
        QComboBox* combo = d->Controls().ComboFormat;
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // The list opens in a top-level window of its own, so its visibility, height and place are
        // read from that window and not from the view.
        QWidget* popup = view->window();
        QTRY_VERIFY(popup->isVisible());
        const int row = view->sizeHintForRow(0);
        QVERIFY(row > 0);
        // The division drops a partly shown row, so the result counts whole rows.
        const int rowsShown = view->viewport()->height() / row;
        QCOMPARE(rowsShown, 25);
        // Leaves room for 25 rows, the frame and a few pixels more, so the window may not be much
        // taller than the rows it shows.
        QVERIFY(popup->height() < 26 * row + 2 * view->frameWidth() + 8);
        // Below the box, not over it.
        QVERIFY(popup->geometry().top() >= combo->mapToGlobal(QPoint(0, 0)).y());
        combo->hidePopup();
    }

    // The group boxes' captions sit on their frames' top lines, and the line leaves the caption's
    // text alone.
    void groupCaptionsSitOnTheirFrameLines() {
        TConfigMain* d = Open();
        for (QGroupBox* box : {d->Controls().GroupBox1, d->Controls().GroupBox2}) {
            // Filled in by hand, since the group box's own function for this is protected. The
            // text and both parts have to be named for the style to work out where they lie.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.lineWidth = 1;
            const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, box);
            const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxFrame, box);
            // The frame's top line has to run through the height of the caption, neither above the
            // text nor below it.
            QVERIFY(frame.top() > label.top());
            QVERIFY(frame.top() < label.bottom());
            // Drawn: the frame's top line is there to the right of the caption, and along the
            // caption only the text's own pixels differ from the background.
            const QImage drawn = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The pixel in the middle of the box is taken as the background colour, and the checks
            // below compare with it.
            const QRgb background = drawn.pixel(box->width() / 2, box->height() / 2);
            int lineAfter = 0;
            for (int x = label.right() + 6; x < box->width() - 6; ++x)
                lineAfter += drawn.pixel(x, frame.top()) != background ? 1 : 0;
            // The loop looks at box width - label.right() - 12 pixels, and nine in ten must differ
            // from the background. The rest allows for breaks, such as those near the corner.
            QVERIFY(lineAfter > (box->width() - label.right() - 12) * 9 / 10);
            // The caption's first dark pixel (its text), right of the frame's left line...
            int textLeft = -1;
            // Goes column by column from the left, starting past the frame's left line. The two
            // rows of the top line are skipped, as a dark line pixel there would be taken for
            // text.
            for (int x = 3; x < box->width() && textLeft < 0; ++x)
                for (int y = label.top(); y <= label.bottom(); ++y)
                    if (y != frame.top() && y != frame.top() + 1 && qGray(drawn.pixel(x, y)) < 100)
                        textLeft = x;
            QVERIFY(textLeft > 3);
            // ...has no line running into it: the frame line pauses just before it.
            for (int x = textLeft - 3; x < textLeft - 1; ++x)
                QVERIFY(std::abs(qGray(drawn.pixel(x, frame.top())) - qGray(background)) < 10);
            QVERIFY(drawn.pixel(1, frame.top()) != background); // the line's start, left of it
        }
    }

    // The spinner: its design size, a focus mark on its Tab stop, and an arrow held down steps on.
    void spinnerFocusMarkAndAutoRepeat() {
        TConfigMain* d = Open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet1);
        UpDownSpinner* spinner = d->Controls().SpinnerSeconds;
        QCOMPARE(spinner->size(), QSize(11, 21));
        // Taken before the focus is set, for comparison: a focus mark has to change at least one
        // pixel.
        const QImage unfocused = spinner->grab().toImage();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        spinner->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(spinner->hasFocus());
        QVERIFY(spinner->grab().toImage() != unfocused);

        const int start = spinner->Position();
        QSignalSpy clicks(spinner, &UpDownSpinner::Click);
        // y = 3 is in the upper half of the 21 pixels, so this presses the up arrow and keeps it
        // down.
        QTest::mousePress(spinner, Qt::LeftButton, {}, QPoint(5, 3));
        QCOMPARE(spinner->Position(), start + 1); // the press itself steps once
        // One step came with the press, so at least three more have to come from the repeat while
        // the button is held.
        QTRY_VERIFY(spinner->Position() >= start + 4);
        QTest::mouseRelease(spinner, Qt::LeftButton, {}, QPoint(5, 3));
        const int released = spinner->Position();
        // Each step raises one event, the repeated ones included; a lost or doubled event would
        // upset the count.
        QCOMPARE(clicks.size(), released - start);
        QCOMPARE(SaverSettings.intervalSeconds, released); // each step wrote back
    }

    void anEmptyLibraryEntryShowsNothingAtTheFrameCentre() {
        const std::vector<std::uint8_t> picture =
            EncodeJpeg(FixturePicture(QSize(64, 48), 0), 90, false);
        // The second entry is an empty span, which makes an entry of no bytes after a good
        // picture.
        const std::vector<std::uint8_t> bytes =
            BuildLibrary({std::span<const std::uint8_t>(picture), std::span<const std::uint8_t>()});
        {
            // The inner block closes the stream, so the whole library is on disk before the dialog
            // reads it.
            std::ofstream out(LibraryPath(), std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        TConfigMain* d = Open();
        QCOMPARE(d->Controls().ImagesList->count(), 2);
        QTest::keyClick(d->Controls().ImagesList, Qt::Key_Down);
        QCOMPARE(d->Controls().ImagesList->currentRow(), 1);
        // With no size, the thumbnail shrinks to a point in the middle of the frame: 183 / 2 = 91,
        // added to the frame's corner at (223, 2).
        QCOMPARE(d->Controls().ImagePreview->geometry(), QRect(223 + 91, 2 + 91, 0, 0));
        QVERIFY(d->Controls().ImagePreview->pixmap().isNull());
    }

    void thumbnailPixelFormats() {
        QImage grey(4, 2, QImage::Format_Grayscale8);
        const uchar greys[2][4] = {{0, 10, 100, 200}, {20, 30, 50, 10}};
        for (int y = 0; y < 2; ++y)
            std::memcpy(grey.scanLine(y), greys[y], 4);
        // Reduces 4 x 2 to 2 x 1, so each result is the mean of a 2 x 2 block, and grey stays a
        // grey format.
        const QImage greyThumb = MakeThumbnail(grey, 2, 1);
        QCOMPARE(greyThumb.format(), QImage::Format_Grayscale8);
        QCOMPARE(greyThumb.pixelColor(0, 0).red(), 15); // (0 + 10 + 20 + 30) / 4
        QCOMPARE(greyThumb.pixelColor(1, 0).red(), 90); // (100 + 200 + 50 + 10) / 4

        // A palette image (a decoded greyscale JPEG) is averaged in colour and put on the
        // general-purpose palette, not its own.
        QImage indexed(2, 1, QImage::Format_Indexed8);
        // The mean of 0 and 204 is 102, a grey that this table does not hold. Finding it in the
        // thumbnail shows that the general palette is in use.
        indexed.setColorTable({qRgb(0, 0, 0), qRgb(204, 204, 204)});
        indexed.scanLine(0)[0] = 0;
        indexed.scanLine(0)[1] = 1;
        const QImage indexedThumb = MakeThumbnail(indexed, 1, 1);
        QCOMPARE(indexedThumb.format(), QImage::Format_Indexed8);
        const auto& palette = HalftonePalette();
        QCOMPARE(indexedThumb.colorTable(), QList<QRgb>(palette.begin(), palette.end()));
        QCOMPARE(indexedThumb.pixel(0, 0), qRgb(102, 102, 102));

        // Three pixels of (10, 20, 30) and one of (50, 60, 70): the red mean is (30 + 50) / 4 =
        // 20, green is 30 and blue is 40.
        QImage colour(2, 2, QImage::Format_RGB888);
        colour.fill(QColor(10, 20, 30));
        colour.setPixelColor(1, 1, QColor(50, 60, 70));
        const QImage colourThumb = MakeThumbnail(colour, 1, 1);
        QCOMPARE(colourThumb.format(), QImage::Format_RGB888);
        QCOMPARE(colourThumb.pixelColor(0, 0), QColor(20, 30, 40));
        colour.fill(Qt::white); // the thumbnail keeps its own pixels
        QCOMPARE(colourThumb.pixelColor(0, 0), QColor(20, 30, 40));

        // A side of zero or an image without pixels gives a null image, which the dialog can show
        // as nothing.
        QVERIFY(MakeThumbnail(colour, 0, 5).isNull());
        QVERIFY(MakeThumbnail(colour, 5, 0).isNull());
        QVERIFY(MakeThumbnail(QImage(), 5, 5).isNull());
    }

    void previewKeepsOneImageSavesAndReadsTheFileAgain() {
        WriteLibrary(kThreeImages);
        WriteSettings(SampleSettings(), 3);
        TConfigMain* d = Open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // With every image off, the preview has to show the same message as closing does before it
        // can start.
        QTest::mouseClick(d->Controls().BtnAllOff, Qt::LeftButton);
        QString message;
        bool sawSlideshow = false;
        bool libraryShared = false;
        // Two windows come one after the other inside the single click below. The watcher for the
        // slideshow is set from within the first callback, before OK is clicked, because the
        // slideshow opens as soon as the message closes.
        const auto answered = WhenModalWindowOpens([&](QWidget* box) {
            message = qobject_cast<QMessageBox*>(box)->text();
            // The slideshow opens once the message is answered.
            WhenModalWindowOpens([&](QWidget* window) {
                sawSlideshow = window == SaverMain && SaverMain != nullptr;
                libraryShared = ImageLibrary.IsLoaded();
                if (SaverMain) // without one the test fails below rather than crashing here
                    SaverMain->Close();
            });
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        SaverSettings.clockFormat = 12; // in memory only: the preview reads the file again
        QTest::mouseClick(d->Controls().BtnPreview, Qt::LeftButton);
        QVERIFY(*answered);
        QVERIFY(message.startsWith("Oooops!"));
        QVERIFY(sawSlideshow);
        QVERIFY(libraryShared);
        QCOMPARE(SaverMain, nullptr);
        // The slideshow used the store that the dialog had loaded and has now ended, yet the
        // dialog still needs that store for its thumbnails.
        QVERIFY(ImageLibrary.IsLoaded()); // the preview does not free the dialog's library
        QVERIFY(d->isVisible());
        const SettingsRecord saved = SettingsFileRecord();
        QCOMPARE(saved.imageEnabled[0], std::uint8_t(1));
        QCOMPARE(saved.imageEnabled[1], std::uint8_t(0));
        QCOMPARE(saved.clockFormat, 12); // saved before the slideshow
        QCOMPARE(SaverSettings.clockFormat, 12);
        QVERIFY(d->Controls().ImagesList->Checked(0));
    }

    // The "Show" page's options reach the preview through show.conf, which the preview reads as
    // it starts; closing the dialog saves them too.
    void previewAndCloseSaveTheShowPagesOptions() {
        // The options file lives under XDG_CONFIG_HOME, so a temporary folder keeps the user's own
        // options out of the test.
        QTemporaryDir config;
        QVERIFY(config.isValid());
        // Through the toolkit, whose threads (running since earlier tests) read the environment
        // under the same lock.
        const bool before = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        const QByteArray kept = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        WriteLibrary(kThreeImages);
        WriteSettings(SampleSettings(), 3);
        TConfigMain* d = Open();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        d->ShowOptionsPage().findChild<QCheckBox*>("CheckFitLarger")->setChecked(true);
        bool previewFits = false;
        WhenModalWindowOpens([&](QWidget* window) {
            // Read from the running slideshow, so the option must have been saved before the
            // preview began.
            previewFits = window == SaverMain && SaverMain->Engine().Options().fitLarger;
            SaverMain->Close();
        });
        QTest::mouseClick(d->Controls().BtnPreview, Qt::LeftButton);
        QVERIFY(previewFits);
        // Set after the preview has ended, so only the save at closing can bring this option into
        // the file.
        d->ShowOptionsPage().findChild<QCheckBox*>("CheckClockDrift")->setChecked(true);
        CloseDialog();
        // Must be read before the variable is put back, because the path of the file follows it.
        const ShowOptions saved = ReadShowOptions();
        // A variable that was not set must be removed again; putting back an empty value would not
        // be the same as leaving it unset. This is done before the checks, as a failed check would
        // return and skip it.
        if (before)
            qputenv("XDG_CONFIG_HOME", kept);
        else
            qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(saved.fitLarger);
        QVERIFY(saved.clockDrift);
    }

    // The test's buses lead nowhere (its environment): no session here can lock, and the Show page
    // says so instead of offering a lock that would do nothing. The lockers are asked when the
    // page first shows, not while the dialog opens, whose first paint a slow bus would hold.
    void theLockIsOfferedOnlyWhereTheSessionCanLock() {
        WriteLibrary(kThreeImages);
        WriteSettings(SampleSettings(), 3);
        TConfigMain* d = Open();
        auto* lock = d->ShowOptionsPage().findChild<QCheckBox*>("CheckLock");
        auto* whyNot = d->ShowOptionsPage().findChild<QLabel*>("LabelLockWhyNot");
        QVERIFY(lock && whyNot);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // At this point the box is still enabled and no reason is given, because the Show page has
        // not been shown yet.
        QVERIFY2(lock->isEnabled() && whyNot->text().isEmpty(),
                 "the lockers were asked before the Show page showed");
        // The reason is read whole on the page, the same height as the others.
        d->Controls().PageControl1->setCurrentWidget(&d->ShowOptionsPage());
        QTRY_VERIFY(whyNot->isVisible());
        // The answer of the lockers arrived together with the reason, so the box can no longer be
        // ticked.
        QVERIFY(!lock->isEnabled());
        QVERIFY(!whyNot->text().isEmpty());
        // The label's rectangle is moved into the coordinates of the page, so that it can be
        // compared with the page's own.
        const QRect inPage(whyNot->mapTo(&d->ShowOptionsPage(), QPoint(0, 0)), whyNot->size());
        QVERIFY2(d->ShowOptionsPage().rect().contains(inPage), "the reason runs off the page");
        // A wrapped label cuts off its text without a sign when it is too low, so its height is
        // compared with what the text needs at this width.
        QVERIFY2(whyNot->height() >= whyNot->heightForWidth(whyNot->width()),
                 "the reason is cut short");
        CloseDialog();
    }

    void aboutOpensTheInformationWindowModally() {
        TConfigMain* d = Open();
        d->Controls().PageControl1->setCurrentWidget(d->Controls().TabSheet3);
        // The second run shows that the window can be made and opened again after the first one
        // has been destroyed.
        for (int run = 0; run < 2; ++run) {
            // A QPointer becomes null when its object is destroyed, so it can be checked safely
            // after the window has gone.
            QPointer<TFormMessage> seen;
            const auto answered = WhenModalWindowOpens([&](QWidget* window) {
                seen = qobject_cast<TFormMessage*>(window);
                QVERIFY(seen == FormMessage);
                // Compares the number of characters after decoding the UTF-8 bytes, so a text that
                // is cut short would show here.
                QCOMPARE(seen->Controls().LabelAds->text().size(),
                         QString::fromUtf8(AdvertText.data(), AdvertText.size()).size());
                QTest::mouseClick(seen->Controls().Button1, Qt::LeftButton);
            });
            QTest::mouseClick(d->Controls().RxSpeedButton1, Qt::LeftButton);
            QVERIFY(*answered);
            QVERIFY(seen.isNull()); // destroyed after the run
            QCOMPARE(FormMessage, nullptr);
        }
        QCOMPARE(d->Controls().PageControl1->currentWidget(), d->Controls().TabSheet3);
    }
};

// Supplies main, with a QApplication that exists before the first test. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ConfigMainTest)
#include "ConfigMainTest.moc"
