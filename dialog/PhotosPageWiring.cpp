/*
 * Puts the photo page into the dialog's tabs, passes its built libraries to `adopt` and the end of
 * a switch apply to `applied`, and tells the closing dialog whether it has to wait.
 */
#include "dialog/PhotosPageWiring.h"

#include "dialog/IdleStartGroup.h"
#include "dialog/PhotosPage.h"

#include <QTabWidget>
#include <utility>

namespace quillmere {

PhotosPageWiring::PhotosPageWiring(QTabWidget* pages,
                                   std::function<void(const std::string& path)> adopt,
                                   std::function<void(bool ok, const QString& error)> applied,
                                   QObject* parent)
    : QObject(parent), page_(new PhotosPage()) {
    pages->addTab(page_, QStringLiteral("Photos"));
    connect(page_, &PhotosPage::LibraryBuilt, this,
            [adopt = std::move(adopt)](const QString& path) { adopt(path.toStdString()); });
    connect(&page_->IdleStart(), &IdleStartGroup::Applied, this, std::move(applied));
}

PhotosPageWiring::CloseHold PhotosPageWiring::Hold(bool programEnding) {
    IdleStartGroup& idleStart = page_->IdleStart();
    CloseHold hold;
    if (programEnding) {
        // Nobody waits for the window at the session's end; the apply is bounded by seconds.
        if (const IdleSwitchResult result = idleStart.ApplyNow(); !result.ok)
            hold.error = result.error;
    } else {
        // Applying is asked first, so that an apply already under way is waited for and no second
        // one is started.
        hold.wait = idleStart.Applying() || idleStart.StartApply();
    }
    return hold;
}

void PhotosPageWiring::Closing() {
    // Does nothing when no build is running.
    page_->CancelClick();
}

} // namespace quillmere
