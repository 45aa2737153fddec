#include "ui_PhotosPage.h"

#include "dialog/IdleStartGroup.h"

#include "toolkit/process/ModulePath.h"

namespace quillmere {

IdleStartGroup::IdleStartGroup(Ui::PhotosPage& controls, QObject* parent)
    : QObject(parent), ui(controls), applied_(ReadIdleSwitch()), program_(ModuleFilePath()) {
    // The range is set before the values, because setValue clamps to the range in force.
    ui.SpinIdleMinutes->setRange(ShortestIdleMinutes, LongestIdleMinutes);
    ShowValues(applied_);
    connect(ui.CheckIdleStart, &QCheckBox::toggled, this, [this] { ShowState(); });
    connect(ui.SpinIdleMinutes, &QSpinBox::valueChanged, this, [this] { ShowState(); });
}

IdleStartGroup::~IdleStartGroup() {
    job_.Wait();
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
    applying_ = Chosen();
    running_ = true;
    ShowState();
    slot_ = std::make_shared<IdleSwitchResult>();
    job_ = ProgramLane().Start(
        this,
        [values = applying_, program = program_, slot = slot_](JobControl&) {
            *slot = ApplyIdleSwitch(values, program);
            return true;
        },
        // Dropped when this object is gone by then; its destructor waits for the work first. An
        // apply that ApplyNow took, with another started since, has nothing left to say.
        [this, slot = slot_](bool) {
            if (slot != slot_)
                return;
            result_ = *slot;
            Finish();
        });
    return true;
}

IdleSwitchResult IdleStartGroup::ApplyNow() {
    if (running_) {
        // The delivery that follows finds the apply settled and does nothing.
        job_.Wait();
        running_ = false;
        result_ = *slot_;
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
