// The settings dialog's "Show" page on Qt's offscreen platform: it shows what show.conf holds,
// writes what the user chose only when it differs, and offers or withholds the lock.
#include "dialog/ShowPage.h"
#include "data/ShowOptions.h"
#include "toolkit/files/FileIO.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

using namespace quillmere;

namespace {

std::string FileText(const std::string& path) {
    const auto bytes = ReadWholeFile(path).value_or(std::vector<std::uint8_t>{});
    return std::string(bytes.begin(), bytes.end());
}

template <class Control> Control* Find(ShowPage& page, const char* name) {
    auto* control = page.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

} // namespace

class ShowPageTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    std::string Path() const { return ShowOptionsPath(); }
    void WriteText(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(Path()).parent_path());
        std::ofstream(Path(), std::ios::binary) << text;
    }

private slots:
    void init() {
        QVERIFY(config_.isValid());
        // Through the toolkit, whose threads read the environment under the same lock.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        std::filesystem::remove(Path());
    }

    void showsTheFileAndWritesOnlyAChange() {
        WriteText("fade-ms=1200\nfit-larger=true\nlock=true\n");
        ShowPage page;
        QCOMPARE(Find<QSpinBox>(page, "SpinFadeMs")->value(), 1200);
        QVERIFY(Find<QCheckBox>(page, "CheckFitLarger")->isChecked());
        QVERIFY(!Find<QCheckBox>(page, "CheckEveryScreen")->isChecked());
        QVERIFY(!Find<QCheckBox>(page, "CheckClockDrift")->isChecked());
        QVERIFY(Find<QCheckBox>(page, "CheckLock")->isChecked());
        // Untouched: the file stays as the user (or another program) wrote it.
        QVERIFY(page.Save());
        QCOMPARE(FileText(Path()), std::string("fade-ms=1200\nfit-larger=true\nlock=true\n"));

        Find<QCheckBox>(page, "CheckEveryScreen")->setChecked(true);
        Find<QCheckBox>(page, "CheckClockDrift")->setChecked(true);
        Find<QSpinBox>(page, "SpinFadeMs")->setValue(99999); // the box keeps to the range
        QVERIFY(page.Save());
        const ShowOptions written = ParseShowOptions(FileText(Path()));
        QVERIFY(written.everyScreen && written.clockDrift && written.fitLarger && written.lock);
        QCOMPARE(written.fadeMs, LongestFadeMs);
        QVERIFY(written == page.Chosen());
    }

    void noFileMeansThePlainShowAndNoWrite() {
        ShowPage page;
        QVERIFY(page.Chosen() == ShowOptions{});
        QVERIFY(page.Save());
        QVERIFY(!std::filesystem::exists(Path()));
    }

    void aLockNotOfferedIsDisabledSaysWhyAndKeepsTheFilesChoice() {
        WriteText("lock=true\n");
        ShowPage page;
        QCheckBox* lock = Find<QCheckBox>(page, "CheckLock");
        QLabel* whyNot = Find<QLabel>(page, "LabelLockWhyNot");
        page.SetLockOffered(false, "No screen locker was found.");
        QVERIFY(!lock->isEnabled());
        QVERIFY(!lock->isChecked());
        QCOMPARE(whyNot->text(), QString("No screen locker was found."));
        QVERIFY(!whyNot->isHidden());
        // Saving elsewhere must not take the choice away from a session that offers it.
        Find<QCheckBox>(page, "CheckFitLarger")->setChecked(true);
        QVERIFY(page.Save());
        QVERIFY(ParseShowOptions(FileText(Path())).lock);

        page.SetLockOffered(true, {});
        QVERIFY(lock->isEnabled());
        QVERIFY(lock->isChecked());
        QVERIFY(whyNot->isHidden());
        lock->setChecked(false);
        QVERIFY(page.Save());
        QVERIFY(!ParseShowOptions(FileText(Path())).lock);
    }

    // The lock question waits for the page to show, is asked once, and its answer reaches the box;
    // a save before it keeps the file's choice.
    void theLockQuestionIsAskedOnceWhenThePageFirstShows() {
        WriteText("lock=true\n");
        ShowPage page;
        int asked = 0;
        page.AskLockOfferWhenShown([&asked] {
            ++asked;
            return ShowPage::LockOffer{false, "Nothing can lock this session."};
        });
        QCheckBox* lock = Find<QCheckBox>(page, "CheckLock");
        QCOMPARE(asked, 0);
        QVERIFY(lock->isEnabled() && lock->isChecked());
        QVERIFY(page.Save());
        QCOMPARE(FileText(Path()), std::string("lock=true\n"));

        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(asked, 1);
        QVERIFY(!lock->isEnabled());
        QCOMPARE(Find<QLabel>(page, "LabelLockWhyNot")->text(),
                 QString("Nothing can lock this session."));
        page.hide();
        page.show();
        QCOMPARE(asked, 1);

        // Asked at once when the page is already on show.
        page.AskLockOfferWhenShown([&asked] {
            ++asked;
            return ShowPage::LockOffer{true, {}};
        });
        QCOMPARE(asked, 2);
        QVERIFY(lock->isEnabled() && lock->isChecked());
    }
};

QTEST_MAIN(ShowPageTest)
#include "ShowPageTest.moc"
