#pragma once
// The settings dialog's "Photos" page: the photo folders the user's library is built from (added
// and removed here, kept in PhotoFoldersPath()), and "Build" with a progress bar and Cancel; below
// them the idle watcher's switch (IdleStartGroup). The page is a vertical stack of group boxes,
// "Photo folders" first, taking the height the others leave.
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

class IdleStartGroup;
class PhotoLibraryBuilder;

class PhotosPage : public QWidget {
    Q_OBJECT
public:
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

signals:
    // A build replaced the library file at `path`.
    void LibraryBuilt(const QString& path);

private:
    std::unique_ptr<Ui::PhotosPage> ui;
    PhotoLibraryBuilder* builder_;
    IdleStartGroup* idleStart_;
    std::string target_;

    void AskForFolder();
    void SaveFolders();
    void ShowBuilding(bool building);
    void BuildFinished(bool written, const QString& message);
};

} // namespace quillmere
