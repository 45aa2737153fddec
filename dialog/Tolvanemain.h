#pragma once
// The settings dialog unit: the dialog class and its program-wide reference.
//
// The settings dialog: edits SaverSettings through controls bound to it in both directions, owns
// ImageLibrary while it is open, shows a thumbnail of the selected image, previews the slideshow
// modally and opens the information window. Saves the settings file before each preview and when
// it closes; nowhere else (the show options' file, of the "Show" page, likewise). Applies the idle
// watcher's switch (on the Photos page) when it closes.
#include "data/LibraryLease.h"
#include "dialog/SettingsBinding.h"
#include "toolkit/ui/Form.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ui {
class ConfigMain;
}
class QImage;
class QString;
namespace quillmere {

class ImagesPage;
class PhotosPage;
class PhotosPageWiring;
class ShowPage;

// The text of the at-least-one-image rule's message.
extern const std::string_view NoImageSelectedText;

} // namespace quillmere

class TConfigMain : public quillmere::Form {
    Q_OBJECT
public:
    // Makes the controls, loads ImageLibrary (LoadImageLibrary) and SaverSettings (LoadSettings),
    // then runs FormCreate. A library file that is missing or cannot be read gives an empty list
    // and a note on the Images page that says where the library was looked for and how to build
    // one; a save then keeps the image flags that the settings file holds. Throws ToolkitError when
    // the library file is damaged. Thumbnails are made after the window opens: an image that cannot
    // be decoded shows nothing, and its error is reported once.
    TConfigMain();
    ~TConfigMain() override;

    // False until the end of FormCreate; while false, ControlsToSettings does nothing.
    bool controlsReady = false;

    void FormCreate();
    void BtnCloseClick();
    void BtnPreviewClick();
    void Button1Click();
    void SpinnerSecondsClick();
    void CheckRandomClick();
    void BtnAllOnClick();
    void BtnAllOffClick();
    void BtnInvertClick();
    void ImagesListClick();

    // SaverSettings' nine fields into the controls (image marks excluded), then
    // UpdateClockControls.
    void SettingsToControls();
    // When controlsReady: every control back into SaverSettings (all nine fields, every image
    // flag), then UpdateClockControls. Writes no file.
    void ControlsToSettings();
    // The two clock lists are enabled exactly when CheckTime is checked.
    void UpdateClockControls();
    // With no image flag on, turns the first image on (flag and mark) and says so in a message box.
    // An empty library has no image to turn on: then it does nothing.
    void EnsureOneImageSelected();

    // The controls under their design names. Ui::ConfigMain is defined by the generated
    // ui_ConfigMain.h, which only the dialog's own code and the tests that read the design include.
    Ui::ConfigMain& Controls() const;

    // The "Photos" page, after the three designed pages.
    quillmere::PhotosPage& Photos() const;
    // The "Show" page, after the "Photos" page; its options are saved with the settings.
    quillmere::ShowPage& ShowOptionsPage() const { return *show_; }
    // Takes the library just built at `path` as the dialog's: the Images page lists its pictures,
    // each picture with the same bytes as one of the old library keeps that one's tick, the others
    // are ticked, and the settings file is written to match (a failed save is reported in the error
    // box). The file is read and parsed once. A file that cannot be read changes nothing; a
    // damaged one is reported in the error box and leaves the old library loaded: the old one is
    // freed only once the new one is in hand, and nothing after that throws.
    void AdoptBuiltLibrary(const std::string& path);

    // The note shown on the Images page when the library could not be loaded; empty otherwise.
    const std::string& LibraryProblem() const { return libraryProblem_; }

protected:
    // However the window closes: EnsureOneImageSelected, SaveSettings, FreeImageLibrary. No
    // write-back: what is saved is the last write-back's state. Closed by the program's end (a
    // signal, not the user) the at-least-one rule applies without its message box, and a save
    // that fails is reported on standard error instead of in a box: nobody would close either.
    void FormClose() override;
    // A close request first applies the idle watcher's switch when the user changed it: the
    // window stays open and responsive, with Preview disabled, until the apply ends, then closes
    // (IdleStartApplied); after a failure it reports it in the error box and stays open, and the
    // next close request applies the switch again. At the program's end it applies
    // the switch before closing, without waiting for events.
    void closeEvent(QCloseEvent* event) override;
    // Without a window manager nobody gives a newly shown window the keyboard.
    void showEvent(QShowEvent* event) override;

private:
    // The at-least-one rule without its message: turns the first image on when none is.
    // Returns whether it did.
    bool SelectFirstImageIfNone();
    // SaveSettings; a save that fails shows the error box with the file and the reason. The
    // settings stay in memory, so a preview after it still shows them.
    void SaveAndReport();
    // The error box with `text`; at the program's end, a line on standard error instead.
    void ReportError(const std::string& text);
    // ReportError from the event loop, for an error found inside a delivery (a decode's, a
    // build's): no modal loop runs inside one. Dropped when the dialog has closed by then.
    void ReportErrorLater(const std::string& text);
    void IdleStartApplied(bool ok, const QString& error);
    // Loads the library; a missing or unreadable file leaves an empty loaded store and sets
    // libraryProblem_.
    void LoadLibrary();
    void ShowLibraryProblem();
    // How many image flags each save writes: one per library image; without a library, as many as
    // the settings file held when the dialog opened, so that a save keeps them. Fixed while the
    // dialog is open, since the library does not change then.
    std::int32_t FlagCountToSave() const;
    // Makes the dialog the window with the keyboard focus again after one of its modal windows or
    // message boxes closed (without a window manager, the focus would stay with the root window).
    void TakeKeyboard();
    // A thumbnail that could not be made: reported from the event loop while the dialog is open.
    void ThumbnailFailed(int index, const QString& message);
    void ConnectEvents();
    void AddPhotosPage();
    void AddShowPage();
    void ApplyDesignFonts();
    std::unique_ptr<Ui::ConfigMain> ui;
    // ImageLibrary from its load at construction to FormClose (or the dialog's end).
    std::optional<quillmere::LibraryLease> library_;
    std::string libraryProblem_;
    std::int32_t flagCountToSave_ = 0;
    std::optional<quillmere::SettingsBinding>
        settings_;                            // the "Settings" page, once the design is made
    quillmere::ImagesPage* images_ = nullptr; // the "Images" page's list and thumbnail
    quillmere::PhotosPageWiring* photos_ = nullptr;
    quillmere::ShowPage* show_ = nullptr;
};

// The open settings dialog; set by the code that creates it. Null when there is none.
extern TConfigMain* ConfigMain;
