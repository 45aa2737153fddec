#pragma once
// The settings dialog's "Photos" page put in place: the page added after the designed pages, a
// library it built handed to the dialog, and the idle watcher's switch applied when the dialog
// closes. The page is a child of the page control, which owns it.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QTabWidget;

namespace quillmere {

class PhotosPage;

class PhotosPageWiring : public QObject {
    Q_OBJECT
public:
    // Adds the page to `pages` after the pages there. `adopt` gets the path of each library the
    // page built; `applied` the end of each apply that Hold started (whether it went through, and
    // what failed, for the user).
    PhotosPageWiring(QTabWidget* pages, std::function<void(const std::string& path)> adopt,
                     std::function<void(bool ok, const QString& error)> applied, QObject* parent);

    PhotosPage& Page() const { return *page_; }

    // What a close request does about the idle watcher's switch.
    struct CloseHold {
        bool wait = false; // the close waits for `applied`: the switch is being applied
        std::string error; // at the program's end, what the apply that just ran failed at
    };
    // At the program's end applies the switch at once, bounded by seconds, and the close goes on;
    // otherwise a switch the user changed starts applying (or is still applying) and the close
    // waits for `applied`.
    CloseHold Hold(bool programEnding);
    // The dialog closes: a build under way stops (its file stays as it was).
    void Closing();

private:
    PhotosPage* page_ = nullptr;
};

} // namespace quillmere
