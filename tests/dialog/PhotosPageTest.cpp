// The settings dialog's "Photos" page under a real X server: building the library from a photo
// folder for the primary screen, the progress shown, Cancel and failures leaving the old library
// as it was, and the Images page's ticks carried over to the new library.

// The designs come before the units: their setupUi parameters bear the names of the units'
// program-wide window references.
#include "ui_ConfigMain.h"
#include "ui_PhotosPage.h"

#include "DialogTestSupport.h"
#include "FixtureLibrary.h"
#include "data/Config.h"
#include "data/LibraryFormat.h"
#include "dialog/PhotoFolders.h"
#include "dialog/PhotosPage.h"
#include "dialog/Tolvanemain.h"
#include "toolkit/FileIO.h"
#include "toolkit/JpegEncoder.h"

#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Picture(QSize size, int seed) {
    return EncodeJpeg(FixturePicture(size, seed), 90, false);
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes FileBytes(const std::string& path) {
    return ReadWholeFile(path).value_or(Bytes{});
}

} // namespace

class PhotosPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<TConfigMain> dialog;

    std::string Folder(const std::string& name) {
        const std::string path = home->path().toStdString() + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }

    TConfigMain* Open() {
        dialog = std::make_unique<TConfigMain>();
        dialog->show();
        dialog->Controls().PageControl1->setCurrentWidget(&dialog->Photos());
        return dialog.get();
    }

    // Clicks Build and waits until the build has ended; returns the progress bar's values seen.
    std::vector<std::pair<int, int>> BuildAndWait(PhotosPage& page) {
        std::vector<std::pair<int, int>> seen;
        QProgressBar* bar = page.Controls().BuildProgress;
        const auto connection = connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            seen.emplace_back(value, bar->maximum());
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
        ClearDataFiles();
    }

    void cleanup() {
        CancelModalWatchers();
        dialog.reset();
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
        QVERIFY2(page.Controls().LabelBuildStatus->text().startsWith(
                     "Nothing built: no pictures found in " + QString::fromStdString(empty)),
                 qPrintable(page.Controls().LabelBuildStatus->text()));
        QVERIFY(FileBytes(LibraryPath()) == before);
        QCOMPARE(d->Controls().ImagesList->count(), 1);
        page.Controls().FolderList->setCurrentRow(0);
        page.Controls().BtnRemoveFolder->click();
        QVERIFY(LoadPhotoFolders().empty());
    }
};

QTEST_MAIN(PhotosPageTest)
#include "PhotosPageTest.moc"
