#pragma once
// The settings dialog's "Settings" page bound to SaverSettings' nine values: the seconds spinner,
// the on/off check boxes and the two clock lists, each value with its control. The binding owns
// nothing: the controls belong to the dialog's design, the record is program-wide.
namespace Ui {
class ConfigMain;
}

namespace quillmere {

class SettingsBinding {
public:
    // Attaches the spinner to its edit box with its range 1..1000.
    explicit SettingsBinding(Ui::ConfigMain& controls);

    // One entry of the format list per clock format, rendered at this moment.
    void FillClockFormats() const;
    // The nine values into their controls, then UpdateClockControls. A check box whose state
    // changes fires its event; a list set from code does not. A value that a list cannot show
    // leaves it without a selection; the spinner shows the nearest position it can.
    void ToControls() const;
    // Every control back into its value. A list without a selection stores its first entry and
    // shows it from then on. Writes no file.
    void FromControls() const;
    // The two clock lists are enabled exactly when "Show time/date" is checked.
    void UpdateClockControls() const;

private:
    Ui::ConfigMain& ui;
};

} // namespace quillmere
