#pragma once
// The settings dialog's "Images" page: one ticked item per library image, the ticks kept equal to
// SaverSettings.imageEnabled, the thumbnail of the selected image (made off the UI thread by a
// ThumbnailMaker it owns), and the note shown when the library could not be loaded. It reads
// ImageLibrary and writes SaverSettings' image flags; it owns neither. Its controls belong to the
// dialog's design, which outlives it.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace Ui {
class ConfigMain;
}
class QImage;

namespace quillmere {

class ThumbnailMaker;

class ImagesPage : public QObject {
    Q_OBJECT
public:
    ImagesPage(Ui::ConfigMain& controls, QObject* parent);

    // Empties the list, then one item per library image ticked by its flag, the first selected
    // with its thumbnail. Sets ticks from code: no tick event fires.
    void Fill();
    // Shows the thumbnail of the selected item: at once when it was made before, otherwise once
    // it is made; nothing meanwhile, and nothing for good when it cannot be made. No selection
    // leaves the thumbnail as it is.
    void ShowSelected();
    // Every image flag of SaverSettings from its item's tick.
    void TicksToSettings() const;
    // Sets every image's flag and tick to rule(old flag), without a tick event.
    void SetEvery(const std::function<std::uint8_t(std::uint8_t)>& rule);
    // With no image flag on, turns the first image on (flag and tick) and returns true; an empty
    // library has none to turn on.
    bool SelectFirstIfNone();
    // `note` on the page, or no note when it is empty.
    void ShowLibraryProblem(const std::string& note);
    // Starts afresh with no thumbnail kept or under way, for a library about to replace the one
    // loaded: the thumbnails kept belong to the old positions. Throws only when memory runs out,
    // and then before anything changed.
    void ForgetThumbnails();
    // Clears the thumbnail shown when `index` is the selected item.
    void ClearIfSelected(int index);

signals:
    // A thumbnail could not be made; emitted inside the decode's delivery, where no modal loop
    // may run.
    void ThumbnailFailed(int index, const QString& message);

private:
    Ui::ConfigMain& ui;
    ThumbnailMaker* thumbnails_ = nullptr; // a child

    void ConnectThumbnails();
    void ShowThumbnail(const QImage& thumbnail);
};

} // namespace quillmere
