#include "ui_ConfigMain.h"

#include "dialog/SettingsBinding.h"

#include "data/Config.h"
#include "dialog/SpinnerText.h"
#include "slideshow/ClockText.h"

#include <variant>

namespace quillmere {

namespace {

constexpr int kSpinnerMinimum = 1;
constexpr int kSpinnerMaximum = 1000;

int OneOrZero(bool on) {
    return on ? 1 : 0;
}

// A stored value outside the list leaves the list without a selection.
void SelectSilently(QComboBox* combo, std::int32_t index) {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// A list without a selection stores its first entry, and shows it from then on, so that what is
// stored is what is shown and the slideshow never gets a value outside the list.
std::int32_t SelectedOrFirst(QComboBox* combo) {
    if (combo->currentIndex() < 0 && combo->count() > 0)
        SelectSilently(combo, 0);
    return combo->currentIndex() < 0 ? 0 : combo->currentIndex();
}

// Each value of the settings record and the control that shows it: the spinner for the interval,
// a check box for an on/off value, a list for a row number.
using SettingControl = std::variant<UpDownSpinner * Ui::ConfigMain::*,
                                    QCheckBox * Ui::ConfigMain::*, QComboBox * Ui::ConfigMain::*>;
struct SettingField {
    std::int32_t SettingsRecord::*field;
    SettingControl control;
};
constexpr SettingField kSettingFields[] = {
    {&SettingsRecord::intervalSeconds, &Ui::ConfigMain::SpinnerSeconds},
    {&SettingsRecord::randomOrder, &Ui::ConfigMain::CheckRandom},
    {&SettingsRecord::showClock, &Ui::ConfigMain::CheckTime},
    {&SettingsRecord::clockFormat, &Ui::ConfigMain::ComboFormat},
    {&SettingsRecord::clockPosition, &Ui::ConfigMain::ComboPosition},
    {&SettingsRecord::exitOnKey, &Ui::ConfigMain::CheckKey},
    {&SettingsRecord::exitOnLeftClick, &Ui::ConfigMain::CheckMouseLeft},
    {&SettingsRecord::exitOnRightClick, &Ui::ConfigMain::CheckMouseRight},
    {&SettingsRecord::exitOnMouseMove, &Ui::ConfigMain::CheckMouseMove},
};

// Every value of the record has its control, in the record's order (the order the controls are
// set and read in).
constexpr bool EveryValueHasItsControl() {
    if (std::size(kSettingFields) != SettingsValueFields.size())
        return false;
    for (std::size_t i = 0; i < SettingsValueFields.size(); ++i)
        if (kSettingFields[i].field != SettingsValueFields[i])
            return false;
    return true;
}
static_assert(EveryValueHasItsControl());

template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

SettingsBinding::SettingsBinding(Ui::ConfigMain& controls) : ui(controls) {
    ui.SpinnerSeconds->SetAssociate(ui.EditSeconds);
    ui.SpinnerSeconds->SetRange(kSpinnerMinimum, kSpinnerMaximum);
}

void SettingsBinding::FillClockFormats() const {
    ui.ComboFormat->clear();
    for (int i = 0; i < ClockFormatCount(); ++i)
        ui.ComboFormat->addItem(QString::fromStdString(ClockText(i)));
}

void SettingsBinding::ToControls() const {
    for (const auto& [field, control] : kSettingFields) {
        const std::int32_t value = SaverSettings.*field;
        std::visit(
            Overloaded{
                [&](UpDownSpinner* Ui::ConfigMain::*spinner) {
                    (ui.*spinner)
                        ->SetPosition(SpinnerPositionFor(value, kSpinnerMinimum, kSpinnerMaximum));
                },
                [&](QCheckBox* Ui::ConfigMain::*check) { (ui.*check)->setChecked(value != 0); },
                [&](QComboBox* Ui::ConfigMain::*combo) { SelectSilently(ui.*combo, value); }},
            control);
    }
    UpdateClockControls();
}

void SettingsBinding::FromControls() const {
    for (const auto& [field, control] : kSettingFields)
        SaverSettings.*field =
            std::visit(Overloaded{[&](UpDownSpinner* Ui::ConfigMain::*spinner) -> std::int32_t {
                                      return static_cast<std::int16_t>((ui.*spinner)->Position());
                                  },
                                  [&](QCheckBox* Ui::ConfigMain::*check) {
                                      return OneOrZero((ui.*check)->isChecked());
                                  },
                                  [&](QComboBox* Ui::ConfigMain::*combo) {
                                      return SelectedOrFirst(ui.*combo);
                                  }},
                       control);
}

void SettingsBinding::UpdateClockControls() const {
    const bool on = ui.CheckTime->isChecked();
    ui.ComboFormat->setEnabled(on);
    ui.ComboPosition->setEnabled(on);
}

} // namespace quillmere
