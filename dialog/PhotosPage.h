#pragma once
// The settings dialog's "Photos" page: the photo folders the user's library is built from (added
// and removed here, kept in PhotoFoldersPath()), and "Build" with a progress bar and Cancel, which
// of more than 1000 pictures go in, and "Keep the library up to date" (kept in
// LibraryUpdateSettingPath()); below them the idle watcher's switch (IdleStartGroup). The page is
// a vertical stack of group boxes, "Photo folders" first, taking the height the others leave.
//
// Every build reuses the pictures of the loaded library (ImageLibrary) whose files are unchanged,
// so it fits only what changed, and keeps the ticked ones (SaverSettings) first when the folders
// hold more than a library does. Its summary goes to the status line, in at most its two rows;
// the whole report (every file passed over, with its reason) is in the report window its
// "Details..." link opens.
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class PhotosPage;
}

namespace quillmere {

class BuildReportWindow;
class IdleStartGroup;
class PhotoLibraryBuilder;
struct PhotoBuildReport;

class PhotosPage : public QWidget {
    Q_OBJECT
public:
    // With "Keep the library up to date" on and folders listed, an update build starts from the
    // event loop once the page is made.
    explicit PhotosPage(QWidget* parent = nullptr);
    ~PhotosPage() override;

    // The controls under their design names (ui_PhotosPage.h).
    Ui::PhotosPage& Controls() const;

    // The folders as listed.
    std::vector<std::string> Folders() const;
    // Adds `folder` at the end (once) and saves the list.
    void AddFolder(const std::string& folder);
    // Removes the selected folder and saves the list.
    void RemoveSelectedFolder();

    // Starts a build for the primary screen into PhotoLibraryTarget(); says why not in the status
    // line when there are no folders or no screen.
    void BuildClick();
    void CancelClick();
    bool Building() const;

    // The "Starting by itself" group, made with the page.
    IdleStartGroup& IdleStart() const { return *idleStart_; }

    // Shows `summary` in the status line: whole, or shortened to the line's two rows with the
    // whole of it first in the report. `details` (the report's lines) is what the report window
    // shows; with any, the line ends in a "Details..." link that opens it.
    void ShowStatus(const QString& summary, const std::vector<std::string>& details = {});
    // The report window's lines for the last status shown.
    const std::vector<std::string>& Report() const { return report_; }
    // Opens the report window (made on first use) with Report().
    void ShowReportWindow();
    // Null until first opened.
    BuildReportWindow* ReportWindow() const { return reportWindow_; }

protected:
    // Fits the status line again when its width changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A build replaced the library file at `path`.
    void LibraryBuilt(const QString& path);

private:
    std::unique_ptr<Ui::PhotosPage> ui;
    PhotoLibraryBuilder* builder_;
    IdleStartGroup* idleStart_;
    BuildReportWindow* reportWindow_ = nullptr;
    std::string target_;
    std::vector<std::string> report_;
    QString summary_;      // the status line's whole text
    int fittedWidth_ = -1; // the status line's width it was fitted to

    void AskForFolder();
    void SaveFolders();
    void KeepUpToDateToggled(bool on);
    // Saves the two settings of LibraryUpdateSetting.h; says why not in the status line.
    bool SaveUpdateSettings();
    void UpdateIfKept();
    void FitStatusLine();
    void ShowBuilding(bool building);
    void BuildFinished(const PhotoBuildReport& report);
};

} // namespace quillmere
