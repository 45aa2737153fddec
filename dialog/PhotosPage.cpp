/*
 * Lets the user list photo folders and build a library from them. The list widget is the working
 * copy: adding or removing changes it and then saves the whole list, and a build takes its folders
 * from it. BuildClick starts the builder, whose queued Progress and Finished signals drive the bar
 * and the status line. ShowBuilding keeps the folder buttons off meanwhile, and a written library
 * is announced with LibraryBuilt.
 */
#include "ui_PhotosPage.h"

#include "dialog/PhotosPage.h"

#include "dialog/IdleStartGroup.h"
#include "dialog/PhotoFolders.h"
#include "dialog/PhotoLibraryBuilder.h"
#include "toolkit/ScreenPixels.h"
#include "tools/CreateCommand.h"

#include <QFileDialog>
#include <algorithm>

namespace quillmere {

// The builder is a child object, so Qt destroys it with the page, after ui is gone; that waits for
// a running worker to end.
PhotosPage::PhotosPage(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PhotosPage>()),
      builder_(new PhotoLibraryBuilder(this)) {
    ui->setupUi(this);
    idleStart_ = new IdleStartGroup(*ui, this);
    for (const std::string& folder : LoadPhotoFolders())
        ui->FolderList->addItem(QString::fromStdString(folder));
    // An empty bar at rest. A range of 0 to 0 would make Qt show the moving busy display instead.
    ui->BuildProgress->setRange(0, 1);
    ui->BuildProgress->setValue(0);
    connect(ui->BtnAddFolder, &QPushButton::clicked, this, [this] { AskForFolder(); });
    connect(ui->BtnRemoveFolder, &QPushButton::clicked, this, [this] { RemoveSelectedFolder(); });
    connect(ui->BtnBuild, &QPushButton::clicked, this, [this] { BuildClick(); });
    connect(ui->BtnCancelBuild, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(builder_, &PhotoLibraryBuilder::Progress, this, [this](int done, int total) {
        // At least 1, because a total of 0 would turn the bar back to its busy display.
        ui->BuildProgress->setRange(0, std::max(total, 1));
        ui->BuildProgress->setValue(done);
    });
    connect(
        builder_, &PhotoLibraryBuilder::Finished, this,
        [this](bool written, bool, const QString& message) { BuildFinished(written, message); });
}

PhotosPage::~PhotosPage() = default;

Ui::PhotosPage& PhotosPage::Controls() const {
    return *ui;
}

std::vector<std::string> PhotosPage::Folders() const {
    std::vector<std::string> folders;
    folders.reserve(static_cast<std::size_t>(ui->FolderList->count()));
    for (int i = 0; i < ui->FolderList->count(); ++i)
        folders.push_back(ui->FolderList->item(i)->text().toStdString());
    return folders;
}

void PhotosPage::AskForFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Add a photo folder"));
    if (!folder.isEmpty())
        AddFolder(folder.toStdString());
}

void PhotosPage::AddFolder(const std::string& folder) {
    const auto folders = Folders();
    // Paths are compared as exact text, so "/a" and "/a/" are two entries.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        ui->FolderList->addItem(QString::fromStdString(folder));
    SaveFolders();
}

void PhotosPage::RemoveSelectedFolder() {
    // takeItem gives the item to the caller, who must delete it. With no current row it returns
    // null, and deleting null does nothing.
    delete ui->FolderList->takeItem(ui->FolderList->currentRow());
    SaveFolders();
}

void PhotosPage::SaveFolders() {
    if (!SavePhotoFolders(Folders()))
        ui->LabelBuildStatus->setText(tr("Cannot save the folder list in %1.")
                                          .arg(QString::fromStdString(PhotoFoldersPath())));
}

void PhotosPage::BuildClick() {
    const auto folders = Folders();
    if (folders.empty()) {
        ui->LabelBuildStatus->setText(tr("Add a folder of photos first."));
        return;
    }
    std::string problem;
    const auto screen = PrimaryScreenPixels(problem);
    const auto area = screen ? PictureAreaOfScreen(*screen) : std::nullopt;
    if (!area) {
        ui->LabelBuildStatus->setText(
            tr("Cannot find the screen's size: %1").arg(QString::fromStdString(problem)));
        return;
    }
    // Kept in a member because Finished does not carry the path, and BuildFinished needs it for
    // LibraryBuilt.
    target_ = PhotoLibraryTarget();
    if (!builder_->Start(folders, *area, target_))
        return;
    // Progress calls are queued, so none is delivered before this method returns, and the busy
    // range cannot overwrite a real one.
    ui->BuildProgress->setRange(0, 0); // busy until the pictures are counted
    ui->BuildProgress->setTextVisible(true);
    ui->LabelBuildStatus->setText(
        tr("Building for a %1x%2 screen...").arg(screen->width()).arg(screen->height()));
    ShowBuilding(true);
}

void PhotosPage::CancelClick() {
    // This only asks. The buttons stay as they are until Finished arrives and its message replaces
    // this text.
    builder_->Cancel();
    ui->LabelBuildStatus->setText(tr("Cancelling..."));
}

bool PhotosPage::Building() const {
    return builder_->Running();
}

void PhotosPage::ShowBuilding(bool building) {
    ui->BtnBuild->setEnabled(!building);
    ui->BtnAddFolder->setEnabled(!building);
    ui->BtnRemoveFolder->setEnabled(!building);
    ui->BtnCancelBuild->setEnabled(building);
}

void PhotosPage::BuildFinished(bool written, const QString& message) {
    ShowBuilding(false);
    // A maximum of 0 means that no Progress came and the bar is still busy; a normal range stops
    // it. Otherwise the bar stays where the build left it.
    if (ui->BuildProgress->maximum() == 0)
        ui->BuildProgress->setRange(0, 1);
    ui->LabelBuildStatus->setText(message);
    // The page leaves the report two lines; a longer one is read whole on hovering.
    ui->LabelBuildStatus->setToolTip(message);
    if (written)
        emit LibraryBuilt(QString::fromStdString(target_));
}

} // namespace quillmere
