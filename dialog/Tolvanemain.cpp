// The design comes first: its setupUi parameter bears the name of the program-wide reference
// that this unit's header declares.
#include "ui_ConfigMain.h"

#include "dialog/Tolvanemain.h"

#include "data/Config.h"
#include "data/ShowOptions.h"
#include "dialog/CaptionFit.h"
#include "dialog/DialogStyle.h"
#include "dialog/ImagesPage.h"
#include "dialog/LibraryNote.h"
#include "dialog/LibraryUpdate.h"
#include "dialog/Message.h"
#include "dialog/PhotosPageWiring.h"
#include "dialog/ShowPage.h"
#include "slideshow/Saver.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/dbus/SessionLock.h"
#include "toolkit/display/Screen.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/ui/AlertBoxes.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ErrorText.h"
#include "toolkit/ui/FontAndColour.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <cstdio>

using namespace quillmere;

TConfigMain* ConfigMain = nullptr;

const std::string_view quillmere::NoImageSelectedText =
    "Oooops! You unselected ALL images! At least one image must be selected. We just selected the "
    "first image for you.";

namespace {

constexpr int kClientWidth = 417;
constexpr int kClientHeight = 248;

} // namespace

TConfigMain::TConfigMain() : Form(nullptr), ui(std::make_unique<Ui::ConfigMain>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    ApplyDialogStyle(this);
    ApplyDesignFonts();
    settings_.emplace(*ui);
    images_ = new ImagesPage(*ui, this);
    ConnectEvents();

    controlsReady = false;
    ui->ImagesList->clear();
    library_.emplace(LibraryLease::Take::Load, [this] { LoadLibrary(); });
    LoadSettings();
    flagCountToSave_ = FlagCountToSave();
    ShowLibraryProblem();

    FormCreate();
    AddPhotosPage();
    AddShowPage();

    const QRect screen = PrimaryScreenGeometry();
    if (!screen.isEmpty())
        move(screen.center() - rect().center());
}

// A dialog destroyed without closing (the program ending some other way) still gives the library
// back, through its lease; after FormClose it holds none.
TConfigMain::~TConfigMain() = default;

Ui::ConfigMain& TConfigMain::Controls() const {
    return *ui;
}

PhotosPage& TConfigMain::Photos() const {
    return photos_->Page();
}

void TConfigMain::LoadLibrary() {
    const std::string path = LibraryPath();
    libraryProblem_.clear();
    if (!PathExists(path)) {
        LoadImageLibrary(); // an empty store
        libraryProblem_ = LibraryNote(LibraryAbsence::Missing, path);
        return;
    }
    try {
        LoadImageLibrary();
    } catch (const ToolkitError&) {
        // A damaged library is reported as always; one that cannot be read at all is treated like
        // a missing one, so that the settings stay reachable.
        if (ReadWholeFile(path))
            throw;
        InstallImageLibrary({});
        libraryProblem_ = LibraryNote(LibraryAbsence::Unreadable, path);
    }
}

void TConfigMain::ShowLibraryProblem() {
    images_->ShowLibraryProblem(libraryProblem_);
}

// The number of image flags to write when saving. Normally that is the library's image count. With
// a library problem that count says nothing about the flags already stored, so the number is taken
// from the existing settings file; if that cannot be read, it is 0.
std::int32_t TConfigMain::FlagCountToSave() const {
    if (libraryProblem_.empty())
        return ImageLibrary.imageCount;
    const auto bytes = ReadWholeFile(SettingsPath());
    return bytes ? SettingsFileFlagCount(*bytes) : 0;
}

void TConfigMain::ApplyDesignFonts() {
    SetPixelFont(this, "MS Sans Serif", 11);
    SetPixelFont(ui->RxSpeedButton1, "Tahoma", 15, true);
    SetTextColour(ui->RxSpeedButton1, QColor(0, 0, 128));
    // Comes last because the room a caption needs depends on the fonts set above.
    FitCaptionsToText(this);
}

void TConfigMain::ConnectEvents() {
    connect(ui->BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    connect(ui->BtnPreview, &QPushButton::clicked, this, [this] { BtnPreviewClick(); });
    connect(ui->RxSpeedButton1, &QToolButton::clicked, this, [this] { Button1Click(); });
    connect(ui->SpinnerSeconds, &UpDownSpinner::Click, this,
            [this](bool) { SpinnerSecondsClick(); });
    for (QCheckBox* box : {ui->CheckRandom, ui->CheckTime, ui->CheckKey, ui->CheckMouseLeft,
                           ui->CheckMouseRight, ui->CheckMouseMove})
        connect(box, &QCheckBox::toggled, this, [this](bool) { CheckRandomClick(); });
    for (QComboBox* combo : {ui->ComboFormat, ui->ComboPosition})
        connect(combo, &QComboBox::activated, this, [this](int) { CheckRandomClick(); });
    connect(ui->ImagesList, &CheckListBox::ClickCheck, this, [this] { CheckRandomClick(); });
    connect(ui->ImagesList, &CheckListBox::Click, this, [this] { ImagesListClick(); });
    connect(ui->BtnAllOn, &QPushButton::clicked, this, [this] { BtnAllOnClick(); });
    connect(ui->BtnAllOff, &QPushButton::clicked, this, [this] { BtnAllOffClick(); });
    connect(ui->BtnInvert, &QPushButton::clicked, this, [this] { BtnInvertClick(); });
    connect(images_, &ImagesPage::ThumbnailFailed, this,
            [this](int index, const QString& message) { ThumbnailFailed(index, message); });
}

void TConfigMain::FormCreate() {
    const ProductConstantsRecord& product = ProductConstants;
    SetApplicationTitle(product.ProductTitle);
    SetCaption(product.ProductTitle + " [settings]");
    ui->LabelVersion->setText(QString::fromStdString(product.VersionLine));
    ui->LabelVersion->adjustSize();
    ui->LabelCopyright->setText(QString::fromStdString(product.CopyrightLine));
    ui->LabelCopyright->adjustSize();

    settings_->FillClockFormats();

    SettingsToControls();

    images_->Fill();
    controlsReady = true;
}

void TConfigMain::SettingsToControls() {
    settings_->ToControls();
}

void TConfigMain::ControlsToSettings() {
    if (!controlsReady)
        return;
    settings_->FromControls();
    images_->TicksToSettings();
    UpdateClockControls();
}

void TConfigMain::UpdateClockControls() {
    settings_->UpdateClockControls();
}

void TConfigMain::SpinnerSecondsClick() {
    ControlsToSettings();
}

void TConfigMain::CheckRandomClick() {
    ControlsToSettings();
}

void TConfigMain::BtnAllOnClick() {
    images_->SetEvery([](std::uint8_t) -> std::uint8_t { return 1; });
}

void TConfigMain::BtnAllOffClick() {
    images_->SetEvery([](std::uint8_t) -> std::uint8_t { return 0; });
}

void TConfigMain::BtnInvertClick() {
    images_->SetEvery([](std::uint8_t old) -> std::uint8_t { return old == 0 ? 1 : 0; });
}

void TConfigMain::EnsureOneImageSelected() {
    if (SelectFirstImageIfNone())
        ShowMessageBox(std::string(NoImageSelectedText));
}

bool TConfigMain::SelectFirstImageIfNone() {
    return images_->SelectFirstIfNone();
}

void TConfigMain::ImagesListClick() {
    images_->ShowSelected();
}

void TConfigMain::ThumbnailFailed(int index, const QString& message) {
    // A result that arrives after the dialog closed reports nothing.
    if (!ImageLibrary.IsLoaded() || !isVisible())
        return;
    images_->ClearIfSelected(index);
    // Inside the decode's delivery, under the thumbnail maker's frames, which a library adopted
    // meanwhile deletes.
    ReportErrorLater(message.toStdString());
}

void TConfigMain::ReportErrorLater(const std::string& text) {
    // The box runs a modal loop; from the event loop it opens with nothing of the delivery that
    // found the error left on the stack.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (isVisible() || ApplicationTerminationRequested())
                ReportError(text);
        },
        Qt::QueuedConnection);
}

void TConfigMain::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    activateWindow();
}

// Brings the window back to the front after a box or modal window has closed. A hidden window is
// left alone.
void TConfigMain::TakeKeyboard() {
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void TConfigMain::BtnCloseClick() {
    Close();
}

void TConfigMain::BtnPreviewClick() {
    EnsureOneImageSelected();
    SaveAndReport();
    // The program's end closed a box above: the dialog closes next, with no preview first.
    if (ApplicationTerminationRequested())
        return;
    RunModalForm(SaverMain, this);
    TakeKeyboard();
}

void TConfigMain::Button1Click() {
    RunModalForm(FormMessage, this);
    TakeKeyboard();
}

void TConfigMain::FormClose() {
    photos_->Closing();
    if (ApplicationTerminationRequested())
        SelectFirstImageIfNone();
    else
        EnsureOneImageSelected();
    SaveAndReport();
    library_->Release();
}

void TConfigMain::closeEvent(QCloseEvent* event) {
    const PhotosPageWiring::CloseHold hold = photos_->Hold(ApplicationTerminationRequested());
    if (hold.wait) {
        // The window stays, painting and usable, until IdleStartApplied closes it.
        ui->BtnPreview->setEnabled(false);
        event->ignore();
        return;
    }
    if (!hold.error.empty())
        ReportError(hold.error);
    Form::closeEvent(event);
}

void TConfigMain::IdleStartApplied(bool ok, const QString& error) {
    ui->BtnPreview->setEnabled(true);
    if (ok) {
        Close();
        return;
    }
    // The dialog stays, so that the user can put the cause right, or untick, and close again,
    // which applies the switch again.
    ReportError(error.toStdString() + " The settings stay open: Close tries again.");
}

void TConfigMain::SaveAndReport() {
    const SettingsSaveResult result = SaveSettings(flagCountToSave_);
    if (result.error != 0)
        ReportError(SettingsNotSavedText(result));
    if (show_ && !show_->Save())
        ReportError("The show options could not be saved to " + ShowOptionsPath() + ".");
}

void TConfigMain::ReportError(const std::string& text) {
    // At the session's end nobody is there to press OK, and a box would keep the process alive.
    if (ApplicationTerminationRequested()) {
        std::fprintf(stderr, "%s\n", ErrorBoxText(text).c_str());
        return;
    }
    ShowErrorBox(text);
    TakeKeyboard();
}

void TConfigMain::AddPhotosPage() {
    // After the three designed pages, which stay as they are.
    photos_ = new PhotosPageWiring(
        ui->PageControl1, [this](const std::string& path) { AdoptBuiltLibrary(path); },
        [this](bool ok, const QString& error) { IdleStartApplied(ok, error); }, this);
}

void TConfigMain::AddShowPage() {
    show_ = new ShowPage();
    // Locking is offered only where a locker of the session can lock. The bus questions wait for
    // the page: a login manager that is slow to answer would hold the dialog's first paint for
    // each question's whole bound.
    show_->AskLockOfferWhenShown([] {
        const SessionLockOffer lock = SessionLockAvailable();
        return ShowPage::LockOffer{lock.locker != SessionLocker::None, lock.text};
    });
    ui->PageControl1->addTab(show_, QStringLiteral("Show"));
}

void TConfigMain::AdoptBuiltLibrary(const std::string& path) {
    ControlsToSettings();
    auto file = ReadWholeFile(path);
    if (!file)
        return;
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(*file));
    std::vector<JpegImage> built;
    try {
        // Read and checked once: these images become the store below.
        built = ReadLibraryImages(shared, path);
    } catch (const ToolkitError& error) {
        ReportErrorLater(error.what());
        return;
    }
    const std::vector<std::uint8_t> ticks = TicksCarriedTo(built);
    // Made before the old library goes, so that nothing after the free can fail: the thumbnails
    // kept belong to the old positions.
    images_->ForgetThumbnails();
    // The dialog's own store, or none once it has closed: never a borrowed one.
    library_->Adopt(std::move(built));
    libraryProblem_.clear();
    ShowLibraryProblem();
    for (std::size_t i = 0; i < ticks.size() && i < ImageFlagCapacity; ++i)
        SaverSettings.imageEnabled[i] = ticks[i];
    flagCountToSave_ = ImageLibrary.imageCount;
    controlsReady = false;
    images_->Fill();
    controlsReady = true;
    if (const SettingsSaveResult result = SaveSettings(flagCountToSave_); result.error != 0)
        ReportErrorLater(SettingsNotSavedText(result));
}
