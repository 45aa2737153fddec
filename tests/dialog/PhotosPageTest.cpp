// The settings dialog's "Photos" page under a real X server: building the library from a photo
// folder for the primary screen, the progress shown, Cancel and failures leaving the old library
// as it was, and the Images page's ticks carried over to the new library; the idle watcher's
// switch below it, shown as saved and applied as the dialog closes, with the real watcher started
// and ended; and both groups fitting the page.

// The designs come before the units: their setupUi parameters bear the names of the units'
// program-wide window references.
#include "ui_ConfigMain.h"
#include "ui_PhotosPage.h"

#include "DialogTestSupport.h"
#include "FixtureLibrary.h"
#include "data/Config.h"
#include "data/LibraryFormat.h"
#include "dialog/BuildReportWindow.h"
#include "dialog/IdleStartGroup.h"
#include "dialog/LibraryUpdateSetting.h"
#include "dialog/PhotoFolders.h"
#include "dialog/PhotosPage.h"
#include "dialog/PictureReuse.h"
#include "dialog/Tolvanemain.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/jpeg/JpegEncoder.h"
#include "toolkit/process/InstanceClaim.h"
#include "watcher/IdleSwitch.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Picture(QSize size, int seed) {
    return EncodeJpeg(FixturePicture(size, seed), 90, false);
}

// A picture of its own for each `number` (to 65535): its first 8x8 block is coloured by it.
Bytes NumberedPicture(QSize size, int number) {
    QImage image = FixturePicture(size, 0);
    for (int y = 0; y < std::min(8, size.height()); ++y)
        for (int x = 0; x < std::min(8, size.width()); ++x)
            image.setPixel(x, y, qRgb(number & 0xFF, (number >> 8) & 0xFF, 128));
    return EncodeJpeg(image, 90, false);
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes FileBytes(const std::string& path) {
    return ReadWholeFile(path).value_or(Bytes{});
}

std::string FileText(const std::string& path) {
    const Bytes bytes = FileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A /proc file of NUL-separated strings, as a list; empty for a process that has ended (its files
// then fail to read: every process of the machine is looked at, and other tests' come and go).
std::vector<std::string> ProcStrings(const std::filesystem::path& path) {
    const std::string text = FileText(path);
    std::vector<std::string> strings;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        strings.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

// The parent's process id from /proc/<pid>/stat ("pid (name) state ppid ..."), 0 when unknown.
pid_t ParentOf(const std::filesystem::path& process) {
    const std::string stat = FileText(process / "stat");
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return 0;
    char state = 0;
    int parent = 0;
    return std::sscanf(stat.c_str() + nameEnd + 1, " %c %d", &state, &parent) == 2 ? parent : 0;
}

struct Process {
    pid_t pid;
    pid_t parent;
    std::vector<std::string> commandLine;
};

// The processes whose command line starts with `start` and whose environment holds `variable`:
// the watchers one test started, whatever their process records say. A child such a process has
// forked and not yet replaced by its program (the bus library's start of a session bus, say)
// shows the same command line and environment for a moment: it is its parent, not another one.
std::vector<Process> ProcessesRunning(const std::vector<std::string>& start,
                                      const std::string& variable) {
    std::vector<Process> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        auto commandLine = ProcStrings(entry->path() / "cmdline");
        if (commandLine.size() < start.size() ||
            !std::equal(start.begin(), start.end(), commandLine.begin()))
            continue;
        const auto environment = ProcStrings(entry->path() / "environ");
        if (std::find(environment.begin(), environment.end(), variable) != environment.end())
            found.push_back({static_cast<pid_t>(std::stoi(name)), ParentOf(entry->path()),
                             std::move(commandLine)});
    }
    std::erase_if(found, [&](const Process& process) {
        return std::any_of(found.begin(), found.end(),
                           [&](const Process& other) { return other.pid == process.parent; });
    });
    return found;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string WatcherProgram() {
    return qEnvironmentVariable("QUILLMERE_PROGRAM").toStdString();
}

} // namespace

class PhotosPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<TConfigMain> dialog;

    std::string Folder(const std::string& name) {
        std::string path = home->path().toStdString() + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }

    TConfigMain* Open() {
        dialog = std::make_unique<TConfigMain>();
        dialog->Photos().IdleStart().SetWatcherProgram(WatcherProgram());
        dialog->show();
        dialog->Controls().PageControl1->setCurrentWidget(&dialog->Photos());
        return dialog.get();
    }

    // The watchers this test started (its configuration folder is theirs).
    std::vector<Process> TestWatchers() {
        return ProcessesRunning({WatcherProgram(), "--idle-after"},
                                "XDG_CONFIG_HOME=" +
                                    qEnvironmentVariable("XDG_CONFIG_HOME").toStdString());
    }

    // This test's watchers running with `minutes`.
    std::vector<pid_t> Watchers(int minutes) {
        std::vector<pid_t> pids;
        for (const Process& process : TestWatchers())
            if (process.commandLine.size() == 3 &&
                process.commandLine[2] == std::to_string(minutes) + "m")
                pids.push_back(process.pid);
        return pids;
    }

    // Clicks Close and waits until the dialog has closed (after the switch was applied).
    void CloseAndWait(TConfigMain* d) {
        d->Controls().BtnClose->click();
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 30000);
    }

    // Sets the switch and closes the dialog: the apply runs while the window stays, then it closes.
    // Like every helper here, it fails the test and returns early on the first mismatch.
    void SwitchAndClose(bool on, int minutes) {
        TConfigMain* d = Open();
        Ui::PhotosPage& page = d->Photos().Controls();
        page.CheckIdleStart->setChecked(on);
        page.SpinIdleMinutes->setValue(minutes);
        QCOMPARE(page.LabelIdleStatus->text(), QString("Applied on Close"));
        d->Controls().BtnClose->click();
        // Not applied on the UI thread: the window is still there, saying what it does.
        QVERIFY(d->isVisible());
        QVERIFY(d->Photos().IdleStart().Applying());
        QVERIFY(!page.GroupIdleStart->isEnabled());
        QVERIFY(!d->Controls().BtnPreview->isEnabled());
        QCOMPARE(page.LabelIdleStatus->text(),
                 on ? QString("Switching on...") : QString("Switching off..."));
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 30000);
    }

    // Ends every watcher this test started and checks that none is left.
    void EndWatchers() {
        for (const Process& process : TestWatchers())
            ::kill(process.pid, SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(TestWatchers().empty(), 10000);
    }

    // Clicks Build and waits until the build has ended; returns the progress bar's values seen.
    std::vector<std::pair<int, int>> BuildAndWait(PhotosPage& page) {
        std::vector<std::pair<int, int>> seen;
        QProgressBar* bar = page.Controls().BuildProgress;
        // The connection ends below (disconnect), before the locals it captures.
        const auto connection = connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            seen.emplace_back(value, bar->maximum()); // clazy:exclude=lambda-in-connect
        });
        page.Controls().BtnBuild->click();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page.Building(), 120000); }();
        disconnect(connection);
        return seen;
    }

private slots:
    void initTestCase() { RunStartupStep(); }

    void init() {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", home->path().toUtf8() + "/config");
        qputenv("XDG_DATA_HOME", home->path().toUtf8() + "/data");
        ClearDataFiles();
    }

    void cleanup() {
        CancelModalWatchers();
        dialog.reset();
        EndWatchers();
        ClearDataFiles();
        home.reset();
    }

    void buildsFromAFolderAndKeepsTicks() {
        const Bytes kept = Picture(QSize(200, 150), 1);
        const Bytes dropped = Picture(QSize(150, 200), 2);
        QVERIFY(WriteLibraryEntries(LibraryPath(), {kept, dropped}));
        SettingsRecord settings;
        settings.intervalSeconds = 10;
        settings.imageEnabled[0] = 0; // the kept picture is off
        settings.imageEnabled[1] = 1;
        WriteSettings(settings, 2);

        const std::string photos = Folder("Pictures/Holiday");
        const std::string nested = Folder("Pictures/Holiday/day 2");
        WriteBytes(photos + "/IMG_2.jpg", kept);
        WriteBytes(photos + "/IMG_10.jpg", Picture(QSize(2000, 1500), 3));
        WriteBytes(nested + "/beach.jpg", Picture(QSize(300, 200), 4));
        WriteBytes(photos + "/notes.txt", {'h', 'i', '\n'});

        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.AddFolder(photos);
        QCOMPARE(LoadPhotoFolders(), std::vector<std::string>{photos});
        QCOMPARE(page.Controls().FolderList->count(), 1);

        const auto seen = BuildAndWait(page);
        QVERIFY2(std::find(seen.begin(), seen.end(), std::pair{3, 3}) != seen.end(),
                 "the progress bar never showed 3 of 3");
        QVERIFY2(page.Controls().LabelBuildStatus->text().startsWith("Built 3 pictures"),
                 qPrintable(page.Controls().LabelBuildStatus->text()));
        QVERIFY(page.Controls().LabelBuildStatus->text().contains("skipped 1 file"));
        QVERIFY(Contains(page.Report(), "Skipped " + photos + "/notes.txt: not a picture"));

        // The library: the kept picture first, byte for byte (IMG_2 before IMG_10, the
        // sub-folder "day 2" first of all), the large one fitted to the Xvfb screen's picture
        // area (1024x768 less the bands: 1024x726).
        const Bytes library = FileBytes(LibraryPath());
        QCOMPARE(ImageLibrary.imageCount, 3);
        const auto& images = *ImageLibrary.images;
        QCOMPARE(images[0].Width(), 300); // day 2/beach.jpg
        QVERIFY(std::equal(images[1].Bytes().begin(), images[1].Bytes().end(), kept.begin(),
                           kept.end()));
        QCOMPARE(QSize(images[2].Width(), images[2].Height()), QSize(968, 726));

        // The Images page lists the new pictures; the kept one keeps its tick (off), the new
        // ones are ticked, and the settings file says the same.
        QCOMPARE(d->Controls().ImagesList->count(), 3);
        QVERIFY(d->Controls().ImagesList->Checked(0));
        QVERIFY(!d->Controls().ImagesList->Checked(1));
        QVERIFY(d->Controls().ImagesList->Checked(2));
        const SettingsRecord saved = SettingsFileRecord();
        QCOMPARE(saved.imageEnabled[0], std::uint8_t{1});
        QCOMPARE(saved.imageEnabled[1], std::uint8_t{0});
        QCOMPARE(saved.imageEnabled[2], std::uint8_t{1});
        QCOMPARE(saved.intervalSeconds, std::int16_t{10});
    }

    void cancelLeavesTheOldLibrary() {
        QVERIFY(WriteFixtureLibrary(LibraryPath(), {QSize(320, 240), QSize(240, 320)}));
        const Bytes before = FileBytes(LibraryPath());
        const std::string photos = Folder("Many");
        const Bytes large = Picture(QSize(3000, 2000), 5);
        for (int i = 0; i < 200; ++i)
            WriteBytes(photos + "/P" + std::to_string(i) + ".jpg", large);

        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.AddFolder(photos);
        QProgressBar* bar = page.Controls().BuildProgress;
        page.Controls().BtnBuild->click();
        QVERIFY(page.Building());
        QVERIFY(!page.Controls().BtnBuild->isEnabled());
        QVERIFY(page.Controls().BtnCancelBuild->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 1 && bar->maximum() == 200, 60000);
        page.Controls().BtnCancelBuild->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page.Building(), 60000);
        QVERIFY(bar->value() < 200);
        QVERIFY2(page.Controls().LabelBuildStatus->text().startsWith("Cancelled"),
                 qPrintable(page.Controls().LabelBuildStatus->text()));
        QVERIFY(FileBytes(LibraryPath()) == before);
        QCOMPARE(d->Controls().ImagesList->count(), 2);
        QVERIFY(page.Controls().BtnBuild->isEnabled());
    }

    void failuresLeaveTheOldLibrary() {
        QVERIFY(WriteFixtureLibrary(LibraryPath(), {QSize(320, 240)}));
        const Bytes before = FileBytes(LibraryPath());
        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.Controls().BtnBuild->click();
        QCOMPARE(page.Controls().LabelBuildStatus->text(),
                 QString("Add a folder of photos first."));
        const std::string empty = Folder("Documents");
        WriteBytes(empty + "/letter.txt", {'x'});
        page.AddFolder(empty);
        BuildAndWait(page);
        QVERIFY2(page.Controls().LabelBuildStatus->text().startsWith("Nothing built: "),
                 qPrintable(page.Controls().LabelBuildStatus->text()));
        QVERIFY(!page.Report().empty());
        QVERIFY2(page.Report().front().starts_with("Nothing built: no pictures found in " + empty +
                                                   ". The library is as it was."),
                 page.Report().front().c_str());
        QVERIFY(FileBytes(LibraryPath()) == before);
        QCOMPARE(d->Controls().ImagesList->count(), 1);
        page.Controls().FolderList->setCurrentRow(0);
        page.Controls().BtnRemoveFolder->click();
        QVERIFY(LoadPhotoFolders().empty());
    }

    // The whole report of a build is readable: every file passed over is named with its reason
    // in the report window the status line's link opens (not modal), and the status line shows
    // its summary whole within its two rows.
    void everySkippedFileIsInTheReport() {
        const std::string photos = Folder("Mixed");
        WriteBytes(photos + "/a.jpg", Picture(QSize(40, 30), 1));
        const std::vector<std::string> skipped = {photos + "/b notes.txt", photos + "/c.jpg",
                                                  photos + "/d.jpg"};
        WriteBytes(skipped[0], {'h', 'i', '\n'});
        WriteBytes(skipped[1], {});
        WriteBytes(skipped[2], {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'});
        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.AddFolder(photos);
        BuildAndWait(page);
        QLabel* status = page.Controls().LabelBuildStatus;
        QVERIFY2(status->text().startsWith("Built 1 picture; skipped 3 files."),
                 qPrintable(status->text()));
        QVERIFY(status->heightForWidth(status->width()) <= status->height());
        QVERIFY(status->toolTip().isEmpty()); // nothing was cut
        for (const std::string& path : skipped) {
            const auto line =
                std::find_if(page.Report().begin(), page.Report().end(), [&](const std::string& l) {
                    return l.starts_with("Skipped " + path + ": ");
                });
            QVERIFY2(line != page.Report().end(), path.c_str());
            QVERIFY(line->size() > ("Skipped " + path + ": ").size()); // with its reason
        }
        emit status->linkActivated("report");
        QVERIFY(page.ReportWindow());
        QTRY_VERIFY(page.ReportWindow()->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        for (const std::string& line : page.Report())
            QVERIFY2(page.ReportWindow()->Text().contains(QString::fromStdString(line)),
                     line.c_str());
    }

    // More than 1000 pictures: the rule chosen on the page takes them, after the pictures the
    // user ticked, and the summary of it fits the status line.
    void overTheLimitTheTickedGoFirst() {
        const std::string photos = Folder("Many");
        for (int i = 0; i < 9; ++i)
            WriteBytes(photos + "/Z_" + std::to_string(i) + ".jpg",
                       NumberedPicture(QSize(16, 12), 100 + i));
        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.AddFolder(photos);
        BuildAndWait(page);
        QCOMPARE(ImageLibrary.imageCount, 9);
        std::vector<Bytes> ticked;
        for (int i = 0; i < 8; ++i) {
            const auto bytes = (*ImageLibrary.images)[static_cast<std::size_t>(i)].Bytes();
            ticked.emplace_back(bytes.begin(), bytes.end());
        }
        // Z_8 off: it is left to the rule, which does not take it.
        QTest::mouseClick(
            d->Controls().ImagesList->viewport(), Qt::LeftButton, {},
            d->Controls().ImagesList->visualItemRect(d->Controls().ImagesList->item(8)).topLeft() +
                QPoint(6, 6));
        QVERIFY(!d->Controls().ImagesList->Checked(8));
        QCOMPARE(SaverSettings.imageEnabled[8], std::uint8_t{0});
        for (int i = 0; i < 1000; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "/A_%04d.jpg", i);
            WriteBytes(photos + name, NumberedPicture(QSize(16, 12), 1000 + i));
        }
        page.Controls().ComboOverLimit->setCurrentIndex(2);
        emit page.Controls().ComboOverLimit->activated(2);
        QCOMPARE(ReadLibraryUpdateSettings().overLimit, OverLimit::First);
        QCOMPARE(page.Controls().ComboOverLimit->currentText(), QString("Over 1000: first"));
        BuildAndWait(page);
        QLabel* status = page.Controls().LabelBuildStatus;
        QVERIFY2(status->text().startsWith("Built 1000 of 1009 pictures."),
                 qPrintable(status->text()));
        QVERIFY(status->heightForWidth(status->width()) <= status->height());
        QVERIFY(status->toolTip().isEmpty()); // nothing was cut
        QVERIFY(Contains(page.Report(), "1009 pictures found: 1000 taken, first the 8 ticked "
                                        "ones, then the first ones in the order given."));
        QCOMPARE(ImageLibrary.imageCount, 1000);
        // A_0000 ... A_0991, then the eight ticked Z pictures, still ticked.
        for (int i = 0; i < 8; ++i) {
            const auto bytes = (*ImageLibrary.images)[992 + static_cast<std::size_t>(i)].Bytes();
            QVERIFY2(std::equal(bytes.begin(), bytes.end(),
                                ticked[static_cast<std::size_t>(i)].begin(),
                                ticked[static_cast<std::size_t>(i)].end()),
                     qPrintable(QString::number(i)));
            QVERIFY(d->Controls().ImagesList->Checked(992 + i));
        }
    }

    // A cancel that comes once every picture is fitted, before the write, still leaves the
    // library as it was.
    void cancelBeforeTheWriteLeavesTheOldLibrary() {
        QVERIFY(WriteFixtureLibrary(LibraryPath(), {QSize(320, 240), QSize(240, 320)}));
        const Bytes before = FileBytes(LibraryPath());
        const std::string photos = Folder("Three");
        for (int i = 0; i < 3; ++i)
            WriteBytes(photos + "/P" + std::to_string(i) + ".jpg",
                       NumberedPicture(QSize(64, 48), 20 + i));
        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.AddFolder(photos);
        QProgressBar* bar = page.Controls().BuildProgress;
        QObject hearing; // the connection ends with it, before the locals it captures
        connect(bar, &QProgressBar::valueChanged, &hearing, [&](int value) {
            if (value == 3 && bar->maximum() == 3) // clazy:exclude=lambda-in-connect
                page.CancelClick();                // clazy:exclude=lambda-in-connect
        });
        BuildAndWait(page);
        QVERIFY2(page.Controls().LabelBuildStatus->text().startsWith("Cancelled"),
                 qPrintable(page.Controls().LabelBuildStatus->text()));
        QVERIFY(FileBytes(LibraryPath()) == before);
        QCOMPARE(d->Controls().ImagesList->count(), 2);
    }

    // The settings save that follows taking a built library in reports its failure.
    void theSaveAfterABuildIsReported() {
        const std::string photos = Folder("One");
        WriteBytes(photos + "/P.jpg", Picture(QSize(64, 48), 30));
        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.AddFolder(photos);
        // A folder where the settings file goes: no save can replace it.
        std::filesystem::remove(SettingsSavePath());
        std::filesystem::create_directories(SettingsSavePath());
        QString text;
        const auto answered = AnswerMessageBox(&text, 130000); // the build's bound and the wait's
        BuildAndWait(page);
        QTRY_VERIFY_WITH_TIMEOUT(*answered, 10000);
        QVERIFY2(text.contains(QString::fromStdString(SettingsSavePath())), qPrintable(text));
        QCOMPARE(ImageLibrary.imageCount, 1);
        dialog.reset();
        std::filesystem::remove(SettingsSavePath());
    }

    // "Keep the library up to date": its own file; with it on, the dialog takes in the folders'
    // changes when it opens, fitting only the changed and new pictures, and writes nothing when
    // nothing changed.
    void keepsTheLibraryUpToDate() {
        const std::string photos = Folder("Kept");
        for (int i = 1; i <= 4; ++i)
            WriteBytes(photos + "/P" + std::to_string(i) + ".jpg",
                       NumberedPicture(QSize(2000, 1500), 40 + i));
        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.AddFolder(photos);
        QVERIFY(!page.Controls().CheckKeepUpToDate->isChecked());
        page.Controls().CheckKeepUpToDate->click();
        QVERIFY(FileText(LibraryUpdateSettingPath()).find("keep-up-to-date=true\n") !=
                std::string::npos);
        // Switched on, it takes the folders in at once.
        QVERIFY(page.Building());
        QTRY_VERIFY_WITH_TIMEOUT(!page.Building(), 120000);
        QCOMPARE(ImageLibrary.imageCount, 4);
        const Bytes first = FileBytes(LibraryPath());
        QVERIFY(std::filesystem::exists(FittedPictureIndexPath()));
        QVERIFY(FittedPictureIndexPath().starts_with(home->path().toStdString() + "/data/"));
        dialog.reset();

        // One changed (a new modification time too), one removed, one new.
        WriteBytes(photos + "/P2.jpg", NumberedPicture(QSize(2000, 1500), 50));
        std::filesystem::last_write_time(photos + "/P2.jpg",
                                         std::filesystem::file_time_type::clock::now() +
                                             std::chrono::seconds(5));
        std::filesystem::remove(photos + "/P3.jpg");
        WriteBytes(photos + "/P5.jpg", NumberedPicture(QSize(2000, 1500), 51));
        d = Open();
        QVERIFY(d->Photos().Controls().CheckKeepUpToDate->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!d->Photos().Report().empty() && !d->Photos().Building(), 120000);
        QVERIFY2(d->Photos().Report().front() == "Built 4 pictures.",
                 d->Photos().Report().front().c_str());
        QVERIFY(Contains(d->Photos().Report(), "2 pictures taken as fitted before, 2 fitted now."));
        QCOMPARE(d->Controls().ImagesList->count(), 4);
        const Bytes second = FileBytes(LibraryPath());
        QVERIFY(second != first);
        dialog.reset();

        // Nothing changed: nothing written.
        d = Open();
        QTRY_VERIFY_WITH_TIMEOUT(!d->Photos().Report().empty() && !d->Photos().Building(), 120000);
        QVERIFY2(d->Photos().Report().front() == "Up to date: 4 pictures, none changed.",
                 d->Photos().Report().front().c_str());
        QVERIFY(d->Photos().Controls().LabelBuildStatus->toolTip().isEmpty()); // shown whole
        QVERIFY(FileBytes(LibraryPath()) == second);
        d->Photos().Controls().CheckKeepUpToDate->click();
        QVERIFY(FileText(LibraryUpdateSettingPath()).find("keep-up-to-date=false\n") !=
                std::string::npos);
        dialog.reset();
        // Off: opening builds nothing.
        d = Open();
        QCoreApplication::processEvents();
        QVERIFY(!d->Photos().Building());
    }

    // Both groups fit the page the tab widget gives: nothing is squeezed below the size it asks
    // for, cut off by the page's edge, or overlapping another control; the folder list shows at
    // least three folders and the build's report two lines.
    void bothGroupsFitThePage() {
        TConfigMain* d = Open();
        PhotosPage& page = d->Photos();
        page.AddFolder("/home/someone/Pictures/Holiday");
        // A build's report over two lines and more, as a long failure gives.
        page.ShowStatus("Cannot write /home/someone/.local/share/quillmere/quillmere.cfl: No "
                        "space left on device. The library is as it was.",
                        {"the whole report"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The whole of the area the tab widget gives its pages (about 409x193, set by the design).
        QCOMPARE(page.size(), page.parentWidget()->size());
        QVERIFY(page.layout()->minimumSize().height() <= page.height());
        const QRect inPage = page.rect();
        std::vector<std::pair<QString, QRect>> placed;
        for (QWidget* control : page.findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (name.isEmpty() || name.startsWith("qt_") || !control->isVisible())
                continue;
            const QRect rect(control->mapTo(&page, QPoint(0, 0)), control->size());
            QVERIFY2(inPage.contains(rect), qPrintable(name));
            const int least = control->minimumHeight() > 0 ? control->minimumHeight()
                                                           : control->minimumSizeHint().height();
            QVERIFY2(control->height() >= least, qPrintable(name));
            if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QSpinBox*>(control))
                QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name));
            if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap())
                QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name));
            if (!qobject_cast<QGroupBox*>(control))
                placed.emplace_back(name, rect);
        }
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                QVERIFY2(!placed[i].second.intersects(placed[j].second),
                         qPrintable(placed[i].first + " overlaps " + placed[j].first));
        const QRect photos = page.Controls().GroupPhotoFolders->geometry();
        const QRect idle = page.Controls().GroupIdleStart->geometry();
        QVERIFY(photos.bottom() < idle.top());
        QLabel* status = page.Controls().LabelBuildStatus;
        QVERIFY(status->heightForWidth(status->width()) > status->fontMetrics().height());
        QVERIFY(status->height() >= status->heightForWidth(status->width()));
        QListWidget* list = page.Controls().FolderList;
        QVERIFY(list->viewport()->height() >= 3 * list->sizeHintForRow(0));
        // Each row of the switch reads as one line: "Start after [10] minutes of idleness".
        Ui::PhotosPage& c = page.Controls();
        QVERIFY(c.CheckIdleStart->geometry().right() < c.SpinIdleMinutes->geometry().left());
        QVERIFY(c.SpinIdleMinutes->geometry().right() < c.LabelIdleMinutes->geometry().left());
    }

    void idleGroupShowsTheSavedSwitch_data() {
        QTest::addColumn<QByteArray>("file"); // "-": no file
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("minutes");
        QTest::newRow("none") << QByteArray("-") << false << 10;
        QTest::newRow("on") << QByteArray("on=true\nminutes=25\n") << true << 25;
        QTest::newRow("off with its minutes")
            << QByteArray("on=false\nminutes=45\n") << false << 45;
        QTest::newRow("damaged") << QByteArray("on=yes\nminutes=99999\n") << false << 10;
        QTest::newRow("longest") << QByteArray("on=true\nminutes=1440\n") << true << 1440;
    }

    void idleGroupShowsTheSavedSwitch() {
        QFETCH(QByteArray, file);
        QFETCH(bool, on);
        QFETCH(int, minutes);
        if (file != "-") {
            std::filesystem::create_directories(
                std::filesystem::path(IdleSwitchValuesPath()).parent_path());
            std::ofstream(IdleSwitchValuesPath()) << file.toStdString();
        }
        Ui::PhotosPage& c = Open()->Photos().Controls();
        QCOMPARE(c.CheckIdleStart->isChecked(), on);
        QCOMPARE(c.SpinIdleMinutes->value(), minutes);
        QCOMPARE(c.SpinIdleMinutes->isEnabled(), on);
        QCOMPARE(c.SpinIdleMinutes->minimum(), ShortestIdleMinutes);
        QCOMPARE(c.SpinIdleMinutes->maximum(), LongestIdleMinutes);
        QCOMPARE(c.LabelIdleStatus->text(), QString());
        // Closing with the switch untouched changes nothing and starts nothing.
        const std::string before = FileText(IdleSwitchValuesPath());
        CloseAndWait(dialog.get());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(FileText(IdleSwitchValuesPath()), before);
        QVERIFY(!std::filesystem::exists(IdleAutostartPath()));
        QVERIFY(TestWatchers().empty());
    }

    // On: the values file, the autostart entry and a running watcher; the next dialog shows it;
    // off removes the entry and ends the watcher. (New minutes replacing the running watcher are
    // the switch's own, tests/data/idle_switch_e2e.sh.)
    void switchesTheWatcherOnAndOff() {
        SwitchAndClose(true, 30);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ReadIdleSwitch(), (IdleSwitchValues{true, 30}));
        QCOMPARE(FileText(IdleAutostartPath()), *IdleAutostartEntry(WatcherProgram(), 30));
        QTRY_COMPARE_WITH_TIMEOUT(Watchers(30).size(), std::size_t{1}, 20000);
        const pid_t first = Watchers(30).front();
        // It must have recorded itself before it can be ended from elsewhere.
        const std::string record = InstanceClaimFolder() + "/" + SessionWatcherName() + ".pid";
        QTRY_COMPARE_WITH_TIMEOUT(FileText(record), std::to_string(first) + "\n", 20000);

        Ui::PhotosPage& c = Open()->Photos().Controls();
        QVERIFY(c.CheckIdleStart->isChecked());
        QCOMPARE(c.SpinIdleMinutes->value(), 30);
        dialog.reset();

        SwitchAndClose(false, 30);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!std::filesystem::exists(IdleAutostartPath()));
        QCOMPARE(ReadIdleSwitch(), (IdleSwitchValues{false, 30}));
        QVERIFY(Watchers(30).empty());
    }

    // A switch that cannot be applied is reported in the error box with the system's reason,
    // changes nothing (the values file does not say on, no watcher starts), and leaves the
    // dialog open; the next close applies it again, and once the cause is gone it goes through.
    void failedApplyIsReportedAndTriedAgain() {
        // A file where the autostart folder should be: the entry cannot be written.
        const std::string autostart =
            std::filesystem::path(IdleAutostartPath()).parent_path().string();
        std::filesystem::create_directories(std::filesystem::path(autostart).parent_path());
        std::ofstream(autostart) << "not a folder";
        TConfigMain* d = Open();
        Ui::PhotosPage& page = d->Photos().Controls();
        page.CheckIdleStart->setChecked(true);
        page.SpinIdleMinutes->setValue(2);
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString text;
            const auto answered = AnswerMessageBox(&text, 30000);
            d->Controls().BtnClose->click();
            QTRY_VERIFY_WITH_TIMEOUT(*answered, 30000);
            QVERIFY2(text.contains("The autostart entry " +
                                   QString::fromStdString(IdleAutostartPath()) +
                                   " could not be written: " +
                                   QString::fromStdString(SystemErrorText(ENOTDIR)) + "."),
                     qPrintable(text));
            QVERIFY(d->isVisible());
            QVERIFY(!d->Photos().IdleStart().Applying());
            QCOMPARE(page.LabelIdleStatus->text(), QString("Applied on Close"));
            QVERIFY(!ReadIdleSwitch().on);
            QVERIFY(TestWatchers().empty());
        }
        // The cause gone, the next close switches it on and closes.
        std::filesystem::remove(autostart);
        CloseAndWait(d);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ReadIdleSwitch(), (IdleSwitchValues{true, 2}));
        QCOMPARE(FileText(IdleAutostartPath()), *IdleAutostartEntry(WatcherProgram(), 2));
        QTRY_COMPARE_WITH_TIMEOUT(Watchers(2).size(), std::size_t{1}, 20000);
    }
};

QTEST_MAIN(PhotosPageTest)
#include "PhotosPageTest.moc"
