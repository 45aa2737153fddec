#pragma once
// The "Photos" page's "Starting by itself" group: the idle watcher's on/off switch and its minutes
// (IdleSwitch.h). It shows the saved state when it is made and applies what the user chose only
// when asked to: the dialog asks as it closes, the way it saves its other settings then.
//
// Applying may wait seconds for a running watcher to end, so StartApply runs it as a job of the
// program lane (BackgroundWork.h) and tells the result through Applied on the UI thread; the group
// is disabled meanwhile and says what it is doing. ApplyNow is the blocking form, for the program's
// end, when nobody waits for the window.
#include "toolkit/process/BackgroundWork.h"
#include "watcher/IdleSwitch.h"

#include <QObject>
#include <QString>
#include <memory>
#include <string>

namespace Ui {
class PhotosPage;
}

namespace quillmere {

class IdleStartGroup : public QObject {
    Q_OBJECT
public:
    // Binds to the group's controls in `controls` (owned by the page, which outlives this object)
    // and fills them from ReadIdleSwitch().
    IdleStartGroup(Ui::PhotosPage& controls, QObject* parent);
    // Waits for a running apply, which is never cancelled: a switch half applied would leave the
    // autostart entry and the watcher disagreeing.
    ~IdleStartGroup() override;

    // What the controls say.
    IdleSwitchValues Chosen() const;
    // Whether the controls differ from what was last read or applied with success: closing the
    // dialog with the group untouched leaves the running watcher alone, and a switch that failed
    // is applied again by the next apply.
    bool Changed() const;

    // Starts applying Chosen() off the UI thread; Applied follows. False, doing nothing, while
    // an apply runs or when nothing changed.
    bool StartApply();
    bool Applying() const { return running_; }
    // Waits for a running apply and returns its result (Applied is then not emitted for it);
    // otherwise applies Chosen() on the calling thread when it changed. Ok when nothing changed.
    IdleSwitchResult ApplyNow();

    // The program the autostart entry and the watcher run: ModuleFilePath() unless set.
    void SetWatcherProgram(std::string program) { program_ = std::move(program); }

signals:
    // The apply StartApply began has ended; `error` says what failed, for the user.
    void Applied(bool ok, const QString& error);

private:
    Ui::PhotosPage& ui;
    IdleSwitchValues applied_;  // as last read, or as the last apply that went through left it
    IdleSwitchValues applying_; // what the running or last apply applies
    std::string program_;
    bool running_ = false;
    IdleSwitchResult result_; // the last apply's, once it has ended
    BackgroundJob<bool> job_;
    // What the running job writes, read once its work has ended; each apply has its own.
    std::shared_ptr<IdleSwitchResult> slot_;

    void ShowValues(const IdleSwitchValues& values);
    void ShowState();
    void Finish();
    void Settle(const IdleSwitchResult& result, const IdleSwitchValues& values);
};

} // namespace quillmere
