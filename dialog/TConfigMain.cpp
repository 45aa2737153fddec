/*
 * Runs the settings dialog on the program-wide ImageLibrary and SaverSettings. The constructor
 * loads both, then FormCreate fills the controls; from then on a change to a control is copied
 * straight into SaverSettings. The disk is written only on preview and on closing, each time after
 * making sure that one image is selected. Thumbnails are requested as rows are chosen and arrive
 * later through signals, so the handlers check which row is current by then.
 */
#include "dialog/TConfigMain.h"

#include "data/Config.h"
#include "dialog/CaptionFit.h"
#include "dialog/DialogStyle.h"
#include "dialog/FitToFrame.h"
#include "dialog/LibraryNote.h"
#include "dialog/Message.h"
#include "dialog/PixelFont.h"
#include "dialog/SpinnerText.h"
#include "dialog/ThumbnailMaker.h"
#include "slideshow/ClockText.h"
#include "slideshow/Saver.h"
#include "toolkit/Application.h"
#include "toolkit/FileIO.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/Screen.h"
#include "toolkit/ToolkitError.h"

#include <QPixmap>
#include <cmath>

const std::string_view NoImageSelectedText =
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
    // Signals are blocked so that setting the index from code is not heard as a choice by the
    // user.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// A list without a selection stores its first entry, and shows it from then on, so that what is
// stored is what is shown and the slideshow never gets a value outside the list.
std::int32_t SelectedOrFirst(QComboBox* combo) {
    if (combo->currentIndex() < 0 && combo->count() > 0)
        SelectSilently(combo, 0);
    // Only a list with no entries still has no index here; 0 is stored for it.
    return combo->currentIndex() < 0 ? 0 : combo->currentIndex();
}

} // namespace

// The order matters: the controls must exist before they are styled and connected, and the library
// and settings must be loaded before FormCreate shows them.
TConfigMain::TConfigMain() : Form(nullptr) {
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    ApplyDialogStyle(this);
    ApplyDesignFonts();
    SpinnerSeconds->SetAssociate(EditSeconds);
    SpinnerSeconds->SetRange(kSpinnerMinimum, kSpinnerMaximum);
    thumbnails_ = new ThumbnailMaker(this);
    ConnectEvents();

    // The signals are already connected, so filling the controls triggers their handlers. While
    // this is false ControlsToSettings returns at once, and half-filled controls cannot overwrite
    // the loaded settings.
    controlsReady = false;
    ImagesList->clear();
    LoadLibrary();
    // From here on the dialog has to give the library back, in FormClose or in the destructor.
    libraryLoadedHere_ = true;
    LoadSettings();
    // Remembers how many image flags the settings file holds, for SaveDialogSettings to use when
    // the library cannot be loaded.
    if (const auto bytes = ReadWholeFile(SettingsPath()))
        storedFlagCount_ = SettingsFileFlagCount(*bytes);
    ShowLibraryProblem();

    FormCreate();

    // Subtracting the dialog's own centre gives its top left corner: on a 1920x1080 screen at the
    // origin, (959, 539) less (208, 123) is (751, 416).
    const QRect screen = PrimaryScreenGeometry();
    if (!screen.isEmpty())
        move(screen.center() - rect().center());
}

TConfigMain::~TConfigMain() {
    // A dialog destroyed without closing (the program ending some other way) still gives the
    // library back.
    if (libraryLoadedHere_ && ImageLibrary.IsLoaded())
        FreeImageLibrary();
}

// Ends in one of three ways: a loaded library, an empty one with a note in libraryProblem_, or the
// error passed on when the file can be read but not loaded. The note is more than text:
// SaveDialogSettings chooses its way of saving by it.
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
        // Drops whatever the failed load left behind and puts an empty list in place, so the
        // dialog can go on without pictures.
        FreeImageLibrary();
        ImageLibrary.images.emplace();
        libraryProblem_ = LibraryNote(LibraryAbsence::Unreadable, path);
    }
}

void TConfigMain::ShowLibraryProblem() {
    QString note = QString::fromStdString(libraryProblem_);
    // A long path breaks after any folder separator rather than running off the label.
    note.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    LabelNoLibrary->setText(note);
    LabelNoLibrary->setVisible(!libraryProblem_.empty());
}

// Without a usable library there is no image count to go by, so the settings are written with the
// flag count found in the file at the start.
void TConfigMain::SaveDialogSettings() {
    if (libraryProblem_.empty())
        SaveSettings();
    else
        (void)SaveSettingsTo(SaverSettings, storedFlagCount_, SettingsPath());
}

// The general font comes first, then the button's own, which would otherwise be replaced. Captions
// are fitted last because their width depends on the font.
void TConfigMain::ApplyDesignFonts() {
    SetPixelFont(this, "MS Sans Serif", 11);
    SetPixelFont(RxSpeedButton1, "Tahoma", 15, true);
    SetTextColour(RxSpeedButton1, QColor(0, 0, 128));
    FitCaptionsToText(this);
}

void TConfigMain::ConnectEvents() {
    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    connect(BtnPreview, &QPushButton::clicked, this, [this] { BtnPreviewClick(); });
    connect(RxSpeedButton1, &QToolButton::clicked, this, [this] { Button1Click(); });
    connect(SpinnerSeconds, &UpDownSpinner::Click, this, [this](bool) { SpinnerSecondsClick(); });
    // toggled also fires when code changes a box, which is why controlsReady is needed. One
    // handler serves all the boxes, since it copies every control anyway.
    for (QCheckBox* box :
         {CheckRandom, CheckTime, CheckKey, CheckMouseLeft, CheckMouseRight, CheckMouseMove})
        connect(box, &QCheckBox::toggled, this, [this](bool) { CheckRandomClick(); });
    // activated fires only for a choice by the user, not when code sets the index.
    for (QComboBox* combo : {ComboFormat, ComboPosition})
        connect(combo, &QComboBox::activated, this, [this](int) { CheckRandomClick(); });
    connect(ImagesList, &CheckListBox::ClickCheck, this, [this] { CheckRandomClick(); });
    connect(ImagesList, &CheckListBox::Click, this, [this] { ImagesListClick(); });
    connect(BtnAllOn, &QPushButton::clicked, this, [this] { BtnAllOnClick(); });
    connect(BtnAllOff, &QPushButton::clicked, this, [this] { BtnAllOffClick(); });
    connect(BtnInvert, &QPushButton::clicked, this, [this] { BtnInvertClick(); });
    connect(thumbnails_, &ThumbnailMaker::Made, this, [this](int index, const QImage& thumbnail) {
        // The user may have moved to another row while this thumbnail was being made; showing it
        // then would put the wrong picture beside the list.
        if (index == ImagesList->currentRow())
            ShowThumbnail(thumbnail);
    });
    connect(thumbnails_, &ThumbnailMaker::Failed, this,
            [this](int index, const QString& message) { ThumbnailFailed(index, message); });
}

void TConfigMain::FormCreate() {
    const ProductConstantsRecord& product = ProductConstants;
    SetApplicationTitle(product.ProductTitle);
    SetCaption(product.ProductTitle + " [settings]");
    LabelVersion->setText(QString::fromStdString(product.VersionLine));
    LabelVersion->adjustSize();
    LabelCopyright->setText(QString::fromStdString(product.CopyrightLine));
    LabelCopyright->adjustSize();

    // The formats must be listed before SettingsToControls runs: SelectSilently checks the stored
    // index against the number of entries, and an empty list would end up with no selection.
    ComboFormat->clear();
    for (int i = 0; i < ClockFormatCount(); ++i)
        ComboFormat->addItem(QString::fromStdString(ClockText(i)));

    SettingsToControls();

    ImagesList->clear();
    // The row number is also the index into ImageLibrary.images and into imageEnabled, so rows
    // must keep this order; only the caption counts from 1.
    for (int i = 0; i < ImageLibrary.imageCount; ++i)
        ImagesList->AddItem(QStringLiteral("Image #%1").arg(i + 1),
                            SaverSettings.imageEnabled[static_cast<std::size_t>(i)] != 0);
    // The first row is shown by a direct call, so its thumbnail does not depend on a signal from
    // the list.
    if (ImageLibrary.imageCount != 0) {
        ImagesList->setCurrentRow(0);
        ImagesListClick();
    }
    // From here on, changes to the controls reach SaverSettings.
    controlsReady = true;
}

void TConfigMain::SettingsToControls() {
    // Only the display is limited to the range: a stored 0 shows as 1, and SaverSettings keeps 0
    // until some control changes and all of them are copied back.
    SpinnerSeconds->SetPosition(
        SpinnerPositionFor(SaverSettings.intervalSeconds, kSpinnerMinimum, kSpinnerMaximum));
    CheckRandom->setChecked(SaverSettings.randomOrder != 0);
    CheckTime->setChecked(SaverSettings.showClock != 0);
    SelectSilently(ComboFormat, SaverSettings.clockFormat);
    SelectSilently(ComboPosition, SaverSettings.clockPosition);
    CheckKey->setChecked(SaverSettings.exitOnKey != 0);
    CheckMouseLeft->setChecked(SaverSettings.exitOnLeftClick != 0);
    CheckMouseRight->setChecked(SaverSettings.exitOnRightClick != 0);
    CheckMouseMove->setChecked(SaverSettings.exitOnMouseMove != 0);
    // Called directly, because the handler of CheckTime returns early during filling and does not
    // run at all when the box keeps its state.
    UpdateClockControls();
}

// Copies all the controls, whichever one changed, so that every handler can simply call it. Does
// nothing until FormCreate has finished.
void TConfigMain::ControlsToSettings() {
    if (!controlsReady)
        return;
    // The spinner's range ends at 1000, so the position fits in 16 bits.
    SaverSettings.intervalSeconds = static_cast<std::int16_t>(SpinnerSeconds->Position());
    SaverSettings.randomOrder = OneOrZero(CheckRandom->isChecked());
    SaverSettings.showClock = OneOrZero(CheckTime->isChecked());
    SaverSettings.clockFormat = SelectedOrFirst(ComboFormat);
    SaverSettings.clockPosition = SelectedOrFirst(ComboPosition);
    SaverSettings.exitOnKey = OneOrZero(CheckKey->isChecked());
    SaverSettings.exitOnLeftClick = OneOrZero(CheckMouseLeft->isChecked());
    SaverSettings.exitOnRightClick = OneOrZero(CheckMouseRight->isChecked());
    SaverSettings.exitOnMouseMove = OneOrZero(CheckMouseMove->isChecked());
    // Stops at the smaller of the image count and the flag array's size. Flags past the last image
    // keep their values.
    for (int i = 0; i < ImageLibrary.imageCount && i < ImageFlagCapacity; ++i)
        SaverSettings.imageEnabled[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(OneOrZero(ImagesList->Checked(i)));
    UpdateClockControls();
}

void TConfigMain::UpdateClockControls() {
    const bool on = CheckTime->isChecked();
    ComboFormat->setEnabled(on);
    ComboPosition->setEnabled(on);
}

void TConfigMain::SpinnerSecondsClick() {
    ControlsToSettings();
}

void TConfigMain::CheckRandomClick() {
    ControlsToSettings();
}

// Gives each image the flag that rule makes from its old one, and sets the tick to match, so list
// and settings stay equal. The lambdas below differ only in that rule.
template <class Rule> void TConfigMain::SetEveryImage(Rule rule) {
    for (int i = 0; i < ImageLibrary.imageCount && i < ImageFlagCapacity; ++i) {
        std::uint8_t& flag = SaverSettings.imageEnabled[static_cast<std::size_t>(i)];
        flag = rule(flag);
        ImagesList->SetChecked(i, flag != 0);
    }
}

void TConfigMain::BtnAllOnClick() {
    SetEveryImage([](std::uint8_t) -> std::uint8_t { return 1; });
}

void TConfigMain::BtnAllOffClick() {
    SetEveryImage([](std::uint8_t) -> std::uint8_t { return 0; });
}

void TConfigMain::BtnInvertClick() {
    // Any value other than 0 counts as on, so the result is strictly 0 or 1.
    SetEveryImage([](std::uint8_t old) -> std::uint8_t { return old == 0 ? 1 : 0; });
}

// Called before each save. Looks at the stored flags rather than the ticks; when all are 0 it
// turns on the first image in both places, then tells the user. With no images there is nothing to
// select and no message.
void TConfigMain::EnsureOneImageSelected() {
    const int count = std::min<int>(ImageLibrary.imageCount, ImageFlagCapacity);
    if (count <= 0)
        return;
    for (int i = 0; i < count; ++i)
        if (SaverSettings.imageEnabled[static_cast<std::size_t>(i)] != 0)
            return;
    ImagesList->SetChecked(0, true);
    SaverSettings.imageEnabled[0] = 1;
    ShowMessageBox(std::string(NoImageSelectedText));
}

void TConfigMain::ImagesListClick() {
    const int i = ImagesList->currentRow();
    // Without a selected item there is nothing to show; the thumbnail stays as it is.
    if (i < 0 || !ImageLibrary.IsLoaded() || i >= ImageLibrary.imageCount)
        return;
    // Requests still waiting belong to rows the user has left, so they are dropped before a new
    // one is made.
    thumbnails_->DropPending();
    const JpegImage& image = (*ImageLibrary.images)[static_cast<std::size_t>(i)];
    const ThumbnailSize size =
        FitToFrame(image.Width(), image.Height(), ShapePreview->width(), ShapePreview->height());
    // Resized before the move below, which centres by the new size: a 90 wide picture in a 120
    // wide frame starts 15 to the right of its edge.
    ImagePreview->resize(size.width, size.height);
    // Until its thumbnail is ready, and for good when it cannot be made, the image shows nothing:
    // never the previous picture stretched to its size.
    ImagePreview->clear();
    ImagePreview->move(ShapePreview->x() + (ShapePreview->width() - ImagePreview->width()) / 2,
                       ShapePreview->y() + (ShapePreview->height() - ImagePreview->height()) / 2);
    // A thumbnail without area draws nothing, so the image is not decoded for it (an empty
    // library entry could not be).
    if (size.width <= 0 || size.height <= 0 || thumbnails_->HasFailed(i))
        return;
    // Made for the screen's pixels, so that it is as sharp at a pixel ratio of 2 as at 1.
    const qreal ratio = ImagePreview->devicePixelRatioF();
    // Rounded to whole pixels: a width of 101 at a ratio of 1.5 is 151.5 and becomes 152.
    const QSize devicePixels(static_cast<int>(std::lround(size.width * ratio)),
                             static_cast<int>(std::lround(size.height * ratio)));
    // Looked up by row and by pixel size, so a thumbnail made for another ratio is not reused.
    // Without a match the label stays empty until Made arrives.
    const QImage kept = thumbnails_->Kept(i, devicePixels);
    if (!kept.isNull())
        ShowThumbnail(kept);
    else
        thumbnails_->Request(i, image, devicePixels, ImageLibrary.lowColourScreen);
}

void TConfigMain::ShowThumbnail(const QImage& thumbnail) {
    QPixmap pixmap = QPixmap::fromImage(thumbnail);
    // Works out the ratio from the real widths: 180 pixels in a label 90 wide give 2, so the
    // pixmap is drawn 90 wide. The lower limit of 1 prevents a division by zero.
    pixmap.setDevicePixelRatio(static_cast<qreal>(thumbnail.width()) /
                               std::max(1, ImagePreview->width()));
    ImagePreview->setPixmap(pixmap);
}

void TConfigMain::ThumbnailFailed(int index, const QString& message) {
    // A result that arrives after the dialog closed reports nothing.
    if (!ImageLibrary.IsLoaded() || !isVisible())
        return;
    // Only the current row's picture is cleared, but the message is shown for whichever row
    // failed.
    if (index == ImagesList->currentRow())
        ImagePreview->clear();
    ShowErrorBox(message.toStdString());
    TakeKeyboard();
}

void TConfigMain::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    activateWindow();
}

// Brings the dialog back to the front after another window or message box has had the keyboard. A
// dialog that is hidden by then is left alone.
void TConfigMain::TakeKeyboard() {
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void TConfigMain::BtnCloseClick() {
    Close();
}

// Saves before the slideshow opens, so the settings on disk match the controls while it runs.
void TConfigMain::BtnPreviewClick() {
    EnsureOneImageSelected();
    SaveDialogSettings();
    RunModalForm(SaverMain, this);
    TakeKeyboard();
}

void TConfigMain::Button1Click() {
    RunModalForm(FormMessage, this);
    TakeKeyboard();
}

// The library is freed last, because EnsureOneImageSelected still needs its image count. The
// IsLoaded checks here and in the destructor keep it from being given back twice.
void TConfigMain::FormClose() {
    EnsureOneImageSelected();
    SaveDialogSettings();
    if (ImageLibrary.IsLoaded())
        FreeImageLibrary();
}
