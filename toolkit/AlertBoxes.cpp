#include "toolkit/AlertBoxes.h"

#include "toolkit/Application.h"
#include "toolkit/ErrorText.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <cstdio>

namespace quillmere {

namespace {

bool reportsToStandardError = false;

// Qt places a box that has no parent as if a window manager's frame of a guessed size were to be
// added; on an X server without one, that puts the box above and left of the screen's centre.
// The box takes its final size while it is shown: it is centred then, before it is mapped.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (event->spontaneous() || !screen)
            return;
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
};

void ShowBox(QMessageBox::Icon icon, const std::string& text) {
    CentredBox box(icon, QString::fromStdString(ApplicationTitle()), QString::fromStdString(text),
                   QMessageBox::Ok);
    box.setObjectName("QuillmereMessageBox");
    // The slideshow stays above all other windows; a box that blocks its input must not end up
    // behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace

void ShowErrorBox(const std::string& message) {
    const std::string text = ErrorBoxText(message);
    if (reportsToStandardError) {
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle().c_str(), text.c_str());
        return;
    }
    // A failure that repeats on a timer would otherwise open a box inside the box on every tick,
    // until the stack runs out: a screen saver runs unattended.
    static bool errorBoxUp = false;
    if (errorBoxUp) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    errorBoxUp = true;
    struct Reset {
        ~Reset() { errorBoxUp = false; }
    } reset;
    ShowBox(QMessageBox::Critical, text);
}

void ShowMessageBox(const std::string& text) {
    ShowBox(QMessageBox::NoIcon, text);
}

void SendErrorReportsToStandardError() {
    reportsToStandardError = true;
}

} // namespace quillmere
