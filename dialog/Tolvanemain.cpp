// The design comes first: its setupUi parameter bears the name of the program-wide reference
// that this unit's header declares.
#include "ui_ConfigMain.h"

#include "dialog/Tolvanemain.h"

#include "data/Config.h"
#include "data/ShowOptions.h"
#include "dialog/CaptionFit.h"
#include "dialog/DialogStyle.h"
#include "dialog/FitToFrame.h"
#include "dialog/IdleStartGroup.h"
#include "dialog/LibraryNote.h"
#include "dialog/LibraryUpdate.h"
#include "dialog/Message.h"
#include "dialog/PhotosPage.h"
#include "dialog/ShowPage.h"
#include "dialog/SpinnerText.h"
#include "dialog/ThumbnailMaker.h"
#include "dialog/TickCarry.h"
#include "slideshow/ClockText.h"
#include "slideshow/Saver.h"
#include "toolkit/AlertBoxes.h"
#include "toolkit/Application.h"
#include "toolkit/ErrorText.h"
#include "toolkit/FileIO.h"
#include "toolkit/FontAndColour.h"
#include "toolkit/Screen.h"
#include "toolkit/SessionLock.h"
#include "toolkit/ToolkitError.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QPixmap>
#include <cmath>
#include <cstdio>
#include <variant>

using namespace quillmere;

TConfigMain* ConfigMain = nullptr;

const std::string_view quillmere::NoImageSelectedText =
    "Oooops! You unselected ALL images! At least one image must be selected. We just selected the "
    "first image for you.";

namespace {

constexpr int kClientWidth = 417;
constexpr int kClientHeight = 248;
constexpr int kSpinnerMinimum = 1;
constexpr int kSpinnerMaximum = 1000;

int OneOrZero(bool on) {
    return on ? 1 : 0;
}

// A stored value outside the list leaves the list without a selection.
void SelectSilently(QComboBox* combo, std::int32_t index) {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// A list without a selection stores its first entry, and shows it from then on, so that what is
// stored is what is shown and the slideshow never gets a value outside the list.
std::int32_t SelectedOrFirst(QComboBox* combo) {
    if (combo->currentIndex() < 0 && combo->count() > 0)
        SelectSilently(combo, 0);
    return combo->currentIndex() < 0 ? 0 : combo->currentIndex();
}

// Each value of the settings record and the control that shows it: the spinner for the interval,
// a check box for an on/off value, a list for a row number.
using SettingControl = std::variant<UpDownSpinner * Ui::ConfigMain::*,
                                    QCheckBox * Ui::ConfigMain::*, QComboBox * Ui::ConfigMain::*>;
struct SettingField {
    std::int32_t SettingsRecord::*field;
    SettingControl control;
};
constexpr SettingField kSettingFields[] = {
    {&SettingsRecord::intervalSeconds, &Ui::ConfigMain::SpinnerSeconds},
    {&SettingsRecord::randomOrder, &Ui::ConfigMain::CheckRandom},
    {&SettingsRecord::showClock, &Ui::ConfigMain::CheckTime},
    {&SettingsRecord::clockFormat, &Ui::ConfigMain::ComboFormat},
    {&SettingsRecord::clockPosition, &Ui::ConfigMain::ComboPosition},
    {&SettingsRecord::exitOnKey, &Ui::ConfigMain::CheckKey},
    {&SettingsRecord::exitOnLeftClick, &Ui::ConfigMain::CheckMouseLeft},
    {&SettingsRecord::exitOnRightClick, &Ui::ConfigMain::CheckMouseRight},
    {&SettingsRecord::exitOnMouseMove, &Ui::ConfigMain::CheckMouseMove},
};

// Every value of the record has its control, in the record's order (the order the controls are
// set and read in).
constexpr bool EveryValueHasItsControl() {
    if (std::size(kSettingFields) != SettingsValueFields.size())
        return false;
    for (std::size_t i = 0; i < SettingsValueFields.size(); ++i)
        if (kSettingFields[i].field != SettingsValueFields[i])
            return false;
    return true;
}
static_assert(EveryValueHasItsControl());

template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

TConfigMain::TConfigMain() : Form(nullptr), ui(std::make_unique<Ui::ConfigMain>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    ApplyDialogStyle(this);
    ApplyDesignFonts();
    ui->SpinnerSeconds->SetAssociate(ui->EditSeconds);
    ui->SpinnerSeconds->SetRange(kSpinnerMinimum, kSpinnerMaximum);
    thumbnails_ = new ThumbnailMaker(this);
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
    QString note = QString::fromStdString(libraryProblem_);
    // A long path breaks after any folder separator rather than running off the label.
    note.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    ui->LabelNoLibrary->setText(note);
    ui->LabelNoLibrary->setVisible(!libraryProblem_.empty());
}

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
    ConnectThumbnails();
}

void TConfigMain::ConnectThumbnails() {
    connect(thumbnails_, &ThumbnailMaker::Made, this, [this](int index, const QImage& thumbnail) {
        if (index == ui->ImagesList->currentRow())
            ShowThumbnail(thumbnail);
    });
    connect(thumbnails_, &ThumbnailMaker::Failed, this,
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

    ui->ComboFormat->clear();
    for (int i = 0; i < ClockFormatCount(); ++i)
        ui->ComboFormat->addItem(QString::fromStdString(ClockText(i)));

    SettingsToControls();

    FillImagesList();
    controlsReady = true;
}

void TConfigMain::FillImagesList() {
    ui->ImagesList->clear();
    for (int i = 0; i < ImageLibrary.imageCount; ++i)
        ui->ImagesList->AddItem(QStringLiteral("Image #%1").arg(i + 1),
                                SaverSettings.imageEnabled[static_cast<std::size_t>(i)] != 0);
    if (ImageLibrary.imageCount != 0) {
        ui->ImagesList->setCurrentRow(0);
        ImagesListClick();
    }
}

void TConfigMain::SettingsToControls() {
    Ui::ConfigMain& controls = *ui;
    for (const auto& [field, control] : kSettingFields) {
        const std::int32_t value = SaverSettings.*field;
        std::visit(
            Overloaded{
                [&](UpDownSpinner* Ui::ConfigMain::*spinner) {
                    (controls.*spinner)
                        ->SetPosition(SpinnerPositionFor(value, kSpinnerMinimum, kSpinnerMaximum));
                },
                [&](QCheckBox* Ui::ConfigMain::*check) {
                    (controls.*check)->setChecked(value != 0);
                },
                [&](QComboBox* Ui::ConfigMain::*combo) { SelectSilently(controls.*combo, value); }},
            control);
    }
    UpdateClockControls();
}

void TConfigMain::ControlsToSettings() {
    if (!controlsReady)
        return;
    Ui::ConfigMain& controls = *ui;
    for (const auto& [field, control] : kSettingFields)
        SaverSettings.*field = std::visit(
            Overloaded{[&](UpDownSpinner* Ui::ConfigMain::*spinner) -> std::int32_t {
                           return static_cast<std::int16_t>((controls.*spinner)->Position());
                       },
                       [&](QCheckBox* Ui::ConfigMain::*check) {
                           return OneOrZero((controls.*check)->isChecked());
                       },
                       [&](QComboBox* Ui::ConfigMain::*combo) {
                           return SelectedOrFirst(controls.*combo);
                       }},
            control);
    for (int i = 0; i < ImageLibrary.imageCount && i < ImageFlagCapacity; ++i)
        SaverSettings.imageEnabled[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(OneOrZero(ui->ImagesList->Checked(i)));
    UpdateClockControls();
}

void TConfigMain::UpdateClockControls() {
    const bool on = ui->CheckTime->isChecked();
    ui->ComboFormat->setEnabled(on);
    ui->ComboPosition->setEnabled(on);
}

void TConfigMain::SpinnerSecondsClick() {
    ControlsToSettings();
}

void TConfigMain::CheckRandomClick() {
    ControlsToSettings();
}

template <class Rule> void TConfigMain::SetEveryImage(Rule rule) {
    for (int i = 0; i < ImageLibrary.imageCount && i < ImageFlagCapacity; ++i) {
        std::uint8_t& flag = SaverSettings.imageEnabled[static_cast<std::size_t>(i)];
        flag = rule(flag);
        ui->ImagesList->SetChecked(i, flag != 0);
    }
}

void TConfigMain::BtnAllOnClick() {
    SetEveryImage([](std::uint8_t) -> std::uint8_t { return 1; });
}

void TConfigMain::BtnAllOffClick() {
    SetEveryImage([](std::uint8_t) -> std::uint8_t { return 0; });
}

void TConfigMain::BtnInvertClick() {
    SetEveryImage([](std::uint8_t old) -> std::uint8_t { return old == 0 ? 1 : 0; });
}

void TConfigMain::EnsureOneImageSelected() {
    if (SelectFirstImageIfNone())
        ShowMessageBox(std::string(NoImageSelectedText));
}

bool TConfigMain::SelectFirstImageIfNone() {
    const int count = std::min<int>(ImageLibrary.imageCount, ImageFlagCapacity);
    if (count <= 0)
        return false;
    for (int i = 0; i < count; ++i)
        if (SaverSettings.imageEnabled[static_cast<std::size_t>(i)] != 0)
            return false;
    ui->ImagesList->SetChecked(0, true);
    SaverSettings.imageEnabled[0] = 1;
    return true;
}

void TConfigMain::ImagesListClick() {
    const int i = ui->ImagesList->currentRow();
    // Without a selected item there is nothing to show; the thumbnail stays as it is.
    if (i < 0 || !ImageLibrary.IsLoaded() || i >= ImageLibrary.imageCount)
        return;
    thumbnails_->DropPending();
    const JpegImage& image = (*ImageLibrary.images)[static_cast<std::size_t>(i)];
    const ThumbnailSize size = FitToFrame(image.Width(), image.Height(), ui->ShapePreview->width(),
                                          ui->ShapePreview->height());
    ui->ImagePreview->resize(size.width, size.height);
    // Until its thumbnail is ready, and for good when it cannot be made, the image shows nothing:
    // never the previous picture stretched to its size.
    ui->ImagePreview->clear();
    ui->ImagePreview->move(
        ui->ShapePreview->x() + (ui->ShapePreview->width() - ui->ImagePreview->width()) / 2,
        ui->ShapePreview->y() + (ui->ShapePreview->height() - ui->ImagePreview->height()) / 2);
    // A thumbnail without area draws nothing, so the image is not decoded for it (an empty
    // library entry could not be).
    if (size.width <= 0 || size.height <= 0 || thumbnails_->HasFailed(i))
        return;
    // Made for the screen's pixels, so that it is as sharp at a pixel ratio of 2 as at 1.
    const qreal ratio = ui->ImagePreview->devicePixelRatioF();
    const QSize devicePixels(static_cast<int>(std::lround(size.width * ratio)),
                             static_cast<int>(std::lround(size.height * ratio)));
    const QImage kept = thumbnails_->Kept(i, devicePixels);
    if (!kept.isNull())
        ShowThumbnail(kept);
    else
        thumbnails_->Request(i, image, devicePixels, ImageLibrary.lowColourScreen);
}

void TConfigMain::ShowThumbnail(const QImage& thumbnail) {
    QPixmap pixmap = QPixmap::fromImage(thumbnail);
    pixmap.setDevicePixelRatio(static_cast<qreal>(thumbnail.width()) /
                               std::max(1, ui->ImagePreview->width()));
    ui->ImagePreview->setPixmap(pixmap);
}

void TConfigMain::ThumbnailFailed(int index, const QString& message) {
    // A result that arrives after the dialog closed reports nothing.
    if (!ImageLibrary.IsLoaded() || !isVisible())
        return;
    if (index == ui->ImagesList->currentRow())
        ui->ImagePreview->clear();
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
    photos_->CancelClick();
    if (ApplicationTerminationRequested())
        SelectFirstImageIfNone();
    else
        EnsureOneImageSelected();
    SaveAndReport();
    library_->Release();
}

void TConfigMain::closeEvent(QCloseEvent* event) {
    IdleStartGroup& idleStart = photos_->IdleStart();
    if (ApplicationTerminationRequested()) {
        // Nobody waits for the window at the session's end; the apply is bounded by seconds.
        if (const IdleSwitchResult result = idleStart.ApplyNow(); !result.ok)
            ReportError(result.error);
    } else if (idleStart.Applying() || idleStart.StartApply()) {
        // The window stays, painting and usable, until IdleStartApplied closes it.
        ui->BtnPreview->setEnabled(false);
        event->ignore();
        return;
    }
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
    photos_ = new PhotosPage();
    ui->PageControl1->addTab(photos_, QStringLiteral("Photos"));
    connect(photos_, &PhotosPage::LibraryBuilt, this,
            [this](const QString& path) { AdoptBuiltLibrary(path.toStdString()); });
    connect(&photos_->IdleStart(), &IdleStartGroup::Applied, this, &TConfigMain::IdleStartApplied);
}

void TConfigMain::AddShowPage() {
    show_ = new ShowPage();
    // Locking is offered only where a locker of the session can lock (bounded bus questions).
    const SessionLockOffer lock = SessionLockAvailable();
    show_->SetLockOffered(lock.locker != SessionLocker::None, lock.text);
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
    auto* thumbnails = new ThumbnailMaker(this);
    delete thumbnails_;
    thumbnails_ = thumbnails;
    ConnectThumbnails();
    // The dialog's own store, or none once it has closed: never a borrowed one.
    library_->Adopt(std::move(built));
    libraryProblem_.clear();
    ShowLibraryProblem();
    for (std::size_t i = 0; i < ticks.size() && i < ImageFlagCapacity; ++i)
        SaverSettings.imageEnabled[i] = ticks[i];
    flagCountToSave_ = ImageLibrary.imageCount;
    controlsReady = false;
    FillImagesList();
    controlsReady = true;
    if (const SettingsSaveResult result = SaveSettings(flagCountToSave_); result.error != 0)
        ReportErrorLater(SettingsNotSavedText(result));
}
