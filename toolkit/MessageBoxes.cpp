#include "toolkit/MessageBoxes.h"

#include "toolkit/Application.h"
#include "toolkit/ErrorText.h"

#include <QMessageBox>
#include <cstdio>

namespace {

bool reportsToStandardError = false;

void ShowBox(QMessageBox::Icon icon, const std::string& text) {
    QMessageBox box(icon, QString::fromStdString(ApplicationTitle()), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setObjectName("QuillmereMessageBox");
    // The slideshow stays above all other windows; a box that blocks its input must not end up
    // behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace

void ShowErrorBox(const std::string& message) {
    if (reportsToStandardError) {
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle().c_str(), ErrorBoxText(message).c_str());
        return;
    }
    ShowBox(QMessageBox::Critical, ErrorBoxText(message));
}

void ShowMessageBox(const std::string& text) {
    ShowBox(QMessageBox::NoIcon, text);
}

void SendErrorReportsToStandardError() {
    reportsToStandardError = true;
}
