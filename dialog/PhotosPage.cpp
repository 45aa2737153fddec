/*
 * Runs the photo folder page, from its stored folder list to the end of a build. BuildClick
 * gathers the folders, the screen's picture area, the choice for too many pictures and the loaded
 * library into one request; the builder's signals then drive the bar, the Cancel button and
 * BuildFinished. Messages go through ShowStatus, which keeps the whole text in summary_ and the
 * report's lines in report_, so that FitStatusLine can shorten the text afresh when the label's
 * width or font changes. The measuring helpers write trial text into the label itself, so the real
 * text has to be set after them.
 */
#include "ui_PhotosPage.h"

#include "dialog/PhotosPage.h"

#include "data/Config.h"
#include "data/layout/ScreenPictureArea.h"
#include "dialog/BuildReportWindow.h"
#include "dialog/IdleStartGroup.h"
#include "dialog/LibraryUpdate.h"
#include "dialog/LibraryUpdateSetting.h"
#include "dialog/PhotoFolders.h"
#include "dialog/PhotoLibraryBuilder.h"
#include "toolkit/display/ScreenPixels.h"
#include "toolkit/files/FileIO.h"

#include <QEvent>
#include <QFileDialog>
#include <QMetaObject>
#include <algorithm>

namespace quillmere {

namespace {

constexpr int kStatusRows = 2;
const QString kReportLink = QStringLiteral("report");

// The status line's rich text: `summary` escaped, then the report's link when there is one.
QString StatusText(const QString& summary, bool withLink) {
    // Escaped first, so that a path holding & or < shows as typed. The link is added last: the
    // replacement of '/' would otherwise break up its closing tag.
    QString text = summary.toHtmlEscaped();
    // A long path breaks after any folder separator rather than only where a space is.
    text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    if (withLink)
        text += QStringLiteral(" <a href=\"%1\">Details...</a>").arg(kReportLink);
    return text;
}

// The height of `rows` rows of text in `label`.
int RowsHeight(QLabel* label, int rows) {
    // Measured without the least height it is given, which its height for a width includes.
    const int least = label->minimumHeight();
    // The label's own text is overwritten from here on and not restored; callers set or clear it
    // afterwards.
    label->setMinimumHeight(0);
    // The last row as the status line's last row may be: its link.
    label->setText(QStringLiteral("M<br>").repeated(rows - 1) +
                   QStringLiteral("<a href=\"%1\">M</a>").arg(kReportLink));
    // Wide enough that the short sample rows do not wrap, so only the line breaks count as rows.
    const int height = label->heightForWidth(4000);
    label->setMinimumHeight(least);
    return height;
}

// The longest start of `summary` (ending in "...") whose status text fits `rows` rows of `label`
// at its width; the whole of it when that fits.
QString FitStatus(QLabel* label, const QString& summary, bool withLink, int rows) {
    const int width = label->contentsRect().width();
    // Without a width there is nothing to fit to; the Resize event that brings one fits the text
    // again.
    if (width <= 0)
        return summary;
    // Measured before the trials below, since both use the label's text.
    const int limit = RowsHeight(label, rows);
    const auto fits = [&](const QString& shown) {
        label->setText(StatusText(shown, withLink));
        return label->heightForWidth(width) <= limit;
    };
    if (fits(summary))
        return summary;
    // A binary search for the longest start that fits: `shortest` characters are taken to fit,
    // more than `longest` are known not to. With 10 characters of which 6 fit, it tries 5 (fits),
    // 8 (too long), 6 (fits) and 7 (too long), and ends at 6. If no start fits, only "..." is
    // left.
    qsizetype shortest = 0;
    qsizetype longest = summary.size();
    while (shortest < longest) {
        // Rounded up, so that each turn narrows the range: between 6 and 7, rounding down would
        // try 6 for ever once it fits.
        const qsizetype middle = (shortest + longest + 1) / 2;
        if (fits(summary.left(middle) + QStringLiteral("...")))
            shortest = middle;
        else
            longest = middle - 1;
    }
    return summary.left(shortest) + QStringLiteral("...");
}

// The row numbers follow the order of the entries in ComboOverLimit, so a change there has to be
// made here and in RowOf too. A list without a selection (row -1) counts as Spread.
OverLimit OverLimitAt(int row) {
    switch (row) {
    case 1:
        return OverLimit::Newest;
    case 2:
        return OverLimit::First;
    default:
        return OverLimit::Spread;
    }
}

// The inverse of OverLimitAt: First gives row 2, which reads back as First.
int RowOf(OverLimit overLimit) {
    switch (overLimit) {
    case OverLimit::Newest:
        return 1;
    case OverLimit::First:
        return 2;
    case OverLimit::Spread:
        break;
    }
    return 0;
}

} // namespace

PhotosPage::PhotosPage(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PhotosPage>()),
      builder_(new PhotoLibraryBuilder(this)) {
    ui->setupUi(this);
    idleStart_ = new IdleStartGroup(*ui, this);
    // Put into the list directly rather than through AddFolder, which would save the list again
    // for each folder.
    for (const std::string& folder : LoadPhotoFolders())
        ui->FolderList->addItem(QString::fromStdString(folder));
    // A range of 0 to 1 at 0 shows an empty bar; 0 to 0 would show a busy one.
    ui->BuildProgress->setRange(0, 1);
    ui->BuildProgress->setValue(0);
    ui->LabelBuildStatus->setTextFormat(Qt::RichText);
    ui->LabelBuildStatus->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                                  Qt::LinksAccessibleByKeyboard);
    // Always its two rows, whatever it says now: the layout gives them before any text comes.
    ui->LabelBuildStatus->setMinimumHeight(RowsHeight(ui->LabelBuildStatus, kStatusRows));
    // Removes the sample text that RowsHeight left in the label.
    ui->LabelBuildStatus->clear();
    ui->LabelBuildStatus->installEventFilter(this);
    const LibraryUpdateSettings updates = ReadLibraryUpdateSettings();
    ui->CheckKeepUpToDate->setChecked(updates.keepUpToDate);
    ui->ComboOverLimit->setCurrentIndex(RowOf(updates.overLimit));
    connect(ui->BtnAddFolder, &QPushButton::clicked, this, [this] { AskForFolder(); });
    connect(ui->BtnRemoveFolder, &QPushButton::clicked, this, [this] { RemoveSelectedFolder(); });
    connect(ui->BtnBuild, &QPushButton::clicked, this, [this] { BuildClick(); });
    connect(ui->BtnCancelBuild, &QPushButton::clicked, this, [this] { CancelClick(); });
    // clicked, like activated below, comes only from the user, so setting the controls from the
    // stored settings writes nothing back.
    connect(ui->CheckKeepUpToDate, &QCheckBox::clicked, this,
            [this](bool on) { KeepUpToDateToggled(on); });
    connect(ui->ComboOverLimit, &QComboBox::activated, this, [this] { SaveUpdateSettings(); });
    connect(ui->LabelBuildStatus, &QLabel::linkActivated, this, [this](const QString& link) {
        if (link == kReportLink)
            ShowReportWindow();
    });
    connect(builder_, &PhotoLibraryBuilder::Progress, this, [this](int done, int total) {
        // At least 1, because a total of 0 would turn the bar back into a busy one.
        ui->BuildProgress->setRange(0, std::max(total, 1));
        ui->BuildProgress->setValue(done);
    });
    connect(builder_, &PhotoLibraryBuilder::Writing, this, [this] {
        ui->BtnCancelBuild->setEnabled(false);
        ShowStatus(tr("Writing the library..."));
    });
    connect(builder_, &PhotoLibraryBuilder::Finished, this,
            [this](const PhotoBuildReport& report) { BuildFinished(report); });
    // The first line of the idle report serves as the summary, and all of its lines as the
    // details.
    if (const auto idle = ReadIdleUpdateReport(); !idle.empty())
        ShowStatus(tr("While idle: %1").arg(QString::fromStdString(idle.front())), idle);
    // After the dialog has taken the library it opens with, which the update starts from.
    QMetaObject::invokeMethod(
        this, [this] { UpdateIfKept(); }, Qt::QueuedConnection);
}

// Defined here, where Ui::PhotosPage is complete: the unique_ptr to it cannot be destroyed where
// the type is only declared, as in the header.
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
    // Compared as plain text, so one folder written in two ways is listed twice. The list is saved
    // even when nothing was added.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        ui->FolderList->addItem(QString::fromStdString(folder));
    SaveFolders();
}

void PhotosPage::RemoveSelectedFolder() {
    // takeItem hands the item over to the caller, so it is deleted here. With no row selected it
    // gives null, and the delete does nothing.
    delete ui->FolderList->takeItem(ui->FolderList->currentRow());
    SaveFolders();
}

void PhotosPage::SaveFolders() {
    if (!SavePhotoFolders(Folders()))
        ShowStatus(tr("Cannot save the folder list in %1.")
                       .arg(QString::fromStdString(PhotoFoldersPath())));
}

void PhotosPage::KeepUpToDateToggled(bool on) {
    if (!SaveUpdateSettings()) {
        // The click has already changed the box. As the setting was not saved, the box goes back,
        // with its signals blocked so that this does not pass for another change.
        const QSignalBlocker blocker(ui->CheckKeepUpToDate);
        ui->CheckKeepUpToDate->setChecked(!on);
        return;
    }
    if (on)
        UpdateIfKept();
}

bool PhotosPage::SaveUpdateSettings() {
    const LibraryUpdateSettings settings{ui->CheckKeepUpToDate->isChecked(),
                                         OverLimitAt(ui->ComboOverLimit->currentIndex())};
    const int error = WriteLibraryUpdateSettings(settings);
    if (error != 0)
        ShowStatus(tr("Cannot save the setting in %1: %2.")
                       .arg(QString::fromStdString(LibraryUpdateSettingPath()),
                            QString::fromStdString(SystemErrorText(error))));
    return error == 0;
}

void PhotosPage::UpdateIfKept() {
    // Tested here although BuildClick tests the folders too: an update nobody asked for should not
    // put "Add a folder" in the status line.
    if (ui->CheckKeepUpToDate->isChecked() && !Folders().empty() && !Building())
        BuildClick();
}

void PhotosPage::BuildClick() {
    const auto folders = Folders();
    if (folders.empty()) {
        ShowStatus(tr("Add a folder of photos first."));
        return;
    }
    std::string problem;
    const auto screen = PrimaryScreenPixels(problem);
    const auto area = screen ? PictureAreaOfScreen(*screen) : std::nullopt;
    if (!area) {
        ShowStatus(tr("Cannot find the screen's size: %1").arg(QString::fromStdString(problem)));
        return;
    }
    // Kept until BuildFinished, which names this path in LibraryBuilt.
    target_ = PhotoLibraryTarget();
    PhotoBuild build{folders, *area, target_, OverLimitAt(ui->ComboOverLimit->currentIndex()),
                     {},      {}};
    if (ImageLibrary.IsLoaded()) {
        build.current = *ImageLibrary.images;
        // Pictures from ImageFlagCapacity on have no flag and count as ticked; the position is
        // tested first so that imageEnabled is not read past that limit.
        for (std::size_t i = 0; i < build.current.size(); ++i)
            build.ticked.push_back(i >= ImageFlagCapacity || SaverSettings.imageEnabled[i] != 0);
    }
    // False means a build is already running; its bar and status line are left alone.
    if (!builder_->Start(std::move(build)))
        return;
    ui->BuildProgress->setRange(0, 0); // busy until the pictures are counted
    ui->BuildProgress->setTextVisible(true);
    ShowStatus(tr("Building for a %1x%2 screen...").arg(screen->width()).arg(screen->height()));
    ShowBuilding(true);
}

void PhotosPage::CancelClick() {
    builder_->Cancel();
    // Closing the dialog comes here too, so with no build running the status line keeps its text.
    if (Building())
        ShowStatus(tr("Cancelling..."));
}

bool PhotosPage::Building() const {
    return builder_->Running();
}

void PhotosPage::ShowBuilding(bool building) {
    ui->BtnBuild->setEnabled(!building);
    ui->BtnAddFolder->setEnabled(!building);
    ui->BtnRemoveFolder->setEnabled(!building);
    ui->BtnCancelBuild->setEnabled(building);
    // The running build took its choice at the start, so a change now would not reach it.
    ui->ComboOverLimit->setEnabled(!building);
}

void PhotosPage::ShowStatus(const QString& summary, const std::vector<std::string>& details) {
    // Set before the fitting, which leaves room for the link only when there are report lines.
    report_ = details;
    summary_ = summary;
    layout()->activate(); // fitted to the width the line has now
    FitStatusLine();
    // An open window follows the new report, but keeps its old lines when a status such as
    // "Cancelling..." has none.
    if (reportWindow_ && reportWindow_->isVisible() && !report_.empty())
        reportWindow_->ShowLines(report_);
}

void PhotosPage::FitStatusLine() {
    QLabel* status = ui->LabelBuildStatus;
    // Remembered so that eventFilter fits again only for a new width, not when just the height
    // changes.
    fittedWidth_ = status->width();
    const QString shown = FitStatus(status, summary_, !report_.empty(), kStatusRows);
    // FitStatus leaves its last trial in the label, so the chosen text is set again. When it was
    // shortened, the tooltip carries the whole.
    status->setText(StatusText(shown, !report_.empty()));
    status->setToolTip(shown == summary_ ? QString() : summary_);
}

bool PhotosPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->LabelBuildStatus && event->type() == QEvent::FontChange) {
        // The dialog's font comes when the page joins it, after it was made.
        ui->LabelBuildStatus->setMinimumHeight(RowsHeight(ui->LabelBuildStatus, kStatusRows));
        FitStatusLine();
    } else if (watched == ui->LabelBuildStatus && event->type() == QEvent::Resize &&
               ui->LabelBuildStatus->width() != fittedWidth_) {
        FitStatusLine();
    }
    // The event is only observed: it goes on to the label as usual.
    return QWidget::eventFilter(watched, event);
}

void PhotosPage::ShowReportWindow() {
    // Made once and kept, with the page as its parent; later calls only give it the current lines.
    if (!reportWindow_)
        reportWindow_ = new BuildReportWindow(this);
    reportWindow_->ShowLines(report_);
}

void PhotosPage::BuildFinished(const PhotoBuildReport& report) {
    ShowBuilding(false);
    // A maximum of 0 means the bar is still busy because no Progress came; this stops it. After
    // Progress(3, 10) the maximum is 10 and the bar stays where the build ended.
    if (ui->BuildProgress->maximum() == 0)
        ui->BuildProgress->setRange(0, 1);
    std::vector<std::string> details = report.details;
    if (const auto idle = ReadIdleUpdateReport(); !idle.empty()) {
        details.emplace_back("The last update while the computer was idle:");
        details.insert(details.end(), idle.begin(), idle.end());
    }
    ShowStatus(QString::fromStdString(report.summary), details);
    // Sent last, when the page is ready for another build and the status line is up to date.
    if (report.written)
        emit LibraryBuilt(QString::fromStdString(target_));
}

} // namespace quillmere
