#include "toolkit/jpeg/ImageMessages.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <mutex>

namespace quillmere {

namespace {

thread_local ImageMessageCapture* activeCapture = nullptr;
QtMessageHandler previousHandler = nullptr;

void CatchingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (activeCapture && type != QtFatalMsg) {
        NoteImageMessage(text.toStdString());
        return;
    }
    previousHandler(type, context, text);
}

// Installed once, at the first capture, and left in place: it passes on every message that no
// capture wants, so it is invisible to the rest of the program.
void InstallHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(CatchingHandler); });
}

} // namespace

ImageMessageCapture::ImageMessageCapture() : outer(activeCapture) {
    InstallHandler();
    activeCapture = this;
}

ImageMessageCapture::~ImageMessageCapture() {
    activeCapture = outer;
}

void NoteImageMessage(std::string message) {
    ImageMessageCapture* capture = activeCapture;
    if (!capture)
        return;
    // Libraries end some lines with a newline of their own.
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    auto& kept = capture->messages;
    if (kept.size() < ImageMessageCapture::kKeptMessages &&
        std::find(kept.begin(), kept.end(), message) == kept.end())
        kept.push_back(std::move(message));
}

} // namespace quillmere
