#include "toolkit/display/NullDisplayPlatform.h"

#include <QWidget>

namespace quillmere {

std::vector<QRect> NullDisplayPlatform::OutputGeometries() const {
    return outputs_ ? *outputs_ : DisplayPlatform::OutputGeometries();
}

QRect NullDisplayPlatform::PrimaryOutputGeometry() const {
    if (!outputs_)
        return DisplayPlatform::PrimaryOutputGeometry();
    return primary_ < outputs_->size() ? (*outputs_)[primary_] : QRect();
}

void NullDisplayPlatform::WatchOutputs(QObject* context, const std::function<void()>& onChange) {
    outputWatches_.push_back({context, onChange});
}

void NullDisplayPlatform::PlaceFullScreen(QWidget* window, const QRect& output) {
    Record& record = RecordOf(window);
    record.output = output;
    ++record.placements;
    window->setGeometry(output);
}

void NullDisplayPlatform::HideCursorOver(QWidget* window) {
    DisplayPlatform::HideCursorOver(window);
    RecordOf(window).cursorHidden = true;
}

void NullDisplayPlatform::GrabInput(QWidget* window) {
    RecordOf(window).grabbed = true;
}

void NullDisplayPlatform::WatchKeyboardTaken(QObject* context,
                                             const std::function<void()>& onTaken) {
    keyboardWatches_.push_back({context, onTaken});
}

void NullDisplayPlatform::SetOutputs(std::vector<QRect> outputs, std::size_t primary) {
    outputs_ = std::move(outputs);
    primary_ = primary;
    // As a real platform reports: from the event loop, once the change is complete.
    for (const Watch& watch : outputWatches_)
        if (watch.context)
            QMetaObject::invokeMethod(watch.context, watch.call, Qt::QueuedConnection);
}

void NullDisplayPlatform::TakeKeyboard() {
    // A handler may add watches (or end the program's windows): call a copy.
    const std::vector<Watch> watches = keyboardWatches_;
    for (const Watch& watch : watches)
        if (watch.context)
            watch.call();
}

std::optional<QRect> NullDisplayPlatform::PlacedOn(const QWidget* window) const {
    const Record* record = FindRecord(window);
    return record ? record->output : std::nullopt;
}

int NullDisplayPlatform::Placements(const QWidget* window) const {
    const Record* record = FindRecord(window);
    return record ? record->placements : 0;
}

bool NullDisplayPlatform::Grabbed(const QWidget* window) const {
    const Record* record = FindRecord(window);
    return record && record->grabbed;
}

bool NullDisplayPlatform::CursorHidden(const QWidget* window) const {
    const Record* record = FindRecord(window);
    return record && record->cursorHidden;
}

NullDisplayPlatform::Record& NullDisplayPlatform::RecordOf(QWidget* window) {
    const auto [it, made] = records_.try_emplace(window);
    // A later window at the same address starts afresh. The platform lives as long as the
    // program, longer than any window it records: the connection needs no context of its own.
    if (made)
        QObject::connect(window, &QObject::destroyed, // clazy:exclude=connect-3arg-lambda
                         [this, window] { records_.erase(window); });
    return it->second;
}

const NullDisplayPlatform::Record* NullDisplayPlatform::FindRecord(const QWidget* window) const {
    const auto it = records_.find(window);
    return it == records_.end() ? nullptr : &it->second;
}

NullDisplayPlatform* NullDisplay() {
    return dynamic_cast<NullDisplayPlatform*>(&Display());
}

} // namespace quillmere
