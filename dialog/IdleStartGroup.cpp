#include "ui_PhotosPage.h"

#include "dialog/IdleStartGroup.h"

#include "toolkit/ModulePath.h"

#include <QMetaObject>

namespace quillmere {

IdleStartGroup::IdleStartGroup(Ui::PhotosPage& controls, QObject* parent)
    : QObject(parent), ui(controls), applied_(ReadIdleSwitch()), program_(ModuleFilePath()) {
    ui.SpinIdleMinutes->setRange(ShortestIdleMinutes, LongestIdleMinutes);
    ShowValues(applied_);
    connect(ui.CheckIdleStart, &QCheckBox::toggled, this, [this] { ShowState(); });
    connect(ui.SpinIdleMinutes, &QSpinBox::valueChanged, this, [this] { ShowState(); });
}

IdleStartGroup::~IdleStartGroup() {
    if (worker_.joinable())
        worker_.join();
}

IdleSwitchValues IdleStartGroup::Chosen() const {
    return {ui.CheckIdleStart->isChecked(), ui.SpinIdleMinutes->value()};
}

bool IdleStartGroup::Changed() const {
    const IdleSwitchValues chosen = Chosen();
    // The minutes of a switch that stays off change nothing the user could see.
    return chosen.on != applied_.on || (chosen.on && chosen.minutes != applied_.minutes);
}

bool IdleStartGroup::StartApply() {
    if (running_ || !Changed())
        return false;
    if (worker_.joinable())
        worker_.join();
    applying_ = Chosen();
    running_ = true;
    ShowState();
    worker_ = std::jthread([this, values = applying_, program = program_] {
        result_ = ApplyIdleSwitch(values, program);
        // Dropped when this object is gone by then; its destructor waits for this thread first.
        QMetaObject::invokeMethod(
            this, [this] { Finish(); }, Qt::QueuedConnection);
    });
    return true;
}

IdleSwitchResult IdleStartGroup::ApplyNow() {
    if (worker_.joinable())
        worker_.join();
    if (running_) {
        running_ = false;
        Settle(result_, applying_);
        return result_;
    }
    if (!Changed())
        return {};
    applying_ = Chosen();
    IdleSwitchResult result = ApplyIdleSwitch(applying_, program_);
    Settle(result, applying_);
    return result;
}

void IdleStartGroup::Finish() {
    // ApplyNow took this result already.
    if (!running_)
        return;
    running_ = false;
    Settle(result_, applying_);
    emit Applied(result_.ok, QString::fromStdString(result_.error));
}

void IdleStartGroup::Settle(const IdleSwitchResult& result, const IdleSwitchValues& values) {
    // Only a switch that went through is the applied one: after a failure the controls still
    // differ from it, so the next close applies them again.
    if (result.ok)
        applied_ = values;
    ShowState();
}

void IdleStartGroup::ShowValues(const IdleSwitchValues& values) {
    ui.CheckIdleStart->setChecked(values.on);
    ui.SpinIdleMinutes->setValue(values.minutes);
    ShowState();
}

void IdleStartGroup::ShowState() {
    ui.GroupIdleStart->setEnabled(!running_);
    ui.SpinIdleMinutes->setEnabled(ui.CheckIdleStart->isChecked());
    if (running_)
        ui.LabelIdleStatus->setText(applying_.on ? tr("Switching on...") : tr("Switching off..."));
    else
        ui.LabelIdleStatus->setText(Changed() ? tr("Applied on Close") : QString());
}

} // namespace quillmere
