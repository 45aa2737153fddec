#include "DialogTestSupport.h"

#include "FixtureLibrary.h"
#include "data/Config.h"
#include "slideshow/ClockText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <memory>

namespace quillmere {

void ClearDataFiles() {
    if (ImageLibrary.IsLoaded())
        FreeImageLibrary();
    std::remove(SettingsPath().c_str());
    std::remove(LibraryPath().c_str());
}

void WriteLibrary(const std::vector<QSize>& sizes) {
    if (!WriteFixtureLibrary(LibraryPath(), sizes))
        throw std::runtime_error("cannot write the test library");
}

void WriteSettings(const SettingsRecord& record, int flagCount) {
    if (!SaveSettingsTo(record, flagCount, SettingsPath()))
        throw std::runtime_error("cannot write the test settings");
}

std::vector<std::uint8_t> SettingsFileBytes() {
    // A missing file gives an empty vector, since a stream that failed to open reads as ended at
    // once.
    std::ifstream in(SettingsPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SettingsRecord SettingsFileRecord() {
    SettingsRecord record;
    const std::vector<std::uint8_t> bytes = SettingsFileBytes();
    ApplySettingsFile(record, bytes);
    return record;
}

namespace {
// A QPointer turns null once its timer is deleted, so finished watchers can stay in the list.
std::vector<QPointer<QTimer>>& Watchers() {
    static std::vector<QPointer<QTimer>> watchers;
    return watchers;
}
} // namespace

void CancelModalWatchers() {
    for (const QPointer<QTimer>& timer : Watchers())
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    Watchers().clear();
}

std::shared_ptr<bool> WhenModalWindowOpens(const std::function<void(QWidget*)>& act,
                                           int timeoutMs) {
    auto done = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, done, clock, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *done = true;
            act(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    Watchers().emplace_back(timer);
    timer->start(20);
    return done;
}

std::shared_ptr<bool> AnswerMessageBox(QString* text, int timeoutMs) {
    return WhenModalWindowOpens(
        [text](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box)
                return;
            if (text)
                *text = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        timeoutMs);
}

} // namespace quillmere
