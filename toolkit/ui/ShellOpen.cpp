/*
 * Sends an address to the handler kept in a function-local static when one is set, otherwise to
 * QDesktopServices, whose success flag is dropped. The handler is looked up on each call.
 */
#include "toolkit/ui/ShellOpen.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <utility>

namespace quillmere {

namespace {

ShellOpenHandler& Handler() {
    static ShellOpenHandler handler;
    return handler;
}

} // namespace

void ShellOpen(const std::string& address) {
    if (Handler()) {
        Handler()(address);
        return;
    }
    (void)QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void SetShellOpenHandler(ShellOpenHandler handler) {
    Handler() = std::move(handler);
}

} // namespace quillmere
