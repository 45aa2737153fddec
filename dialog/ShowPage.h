#pragma once
// The settings dialog's "Show" page: the show's own options (ShowOptions: pictures on every
// screen, larger pictures shrunk to fit, the cross-fade, the clock's drift) and whether the input
// that ends the show locks the session. It shows what show.conf held when it was made and writes
// the file only when asked to (the dialog asks before each preview and as it closes) and only
// when the controls differ from what the file holds.
#include "data/ShowOptionsText.h"

#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace quillmere {

class ShowPage : public QWidget {
    Q_OBJECT
public:
    // Fills the controls from ReadShowOptions().
    explicit ShowPage(QWidget* parent = nullptr);

    // What the controls say.
    ShowOptions Chosen() const;
    // Writes Chosen() to show.conf when it differs from what the file held (as read or last
    // written); true when nothing needed writing or the write succeeded, false when it failed
    // (then a later save tries again).
    bool Save();

    // Whether locking is offered here: when not, the lock box is unticked and disabled and a line
    // below it says `whyNot`; when it is, the box is enabled and the line empty.
    void SetLockOffered(bool offered, const std::string& whyNot);

    // Whether locking is offered, and why not when it is not.
    struct LockOffer {
        bool offered = false;
        std::string whyNot;
    };
    // Asks `question` when the page is first shown, not before (its bus questions may take a
    // moment, which the dialog's first paint does not wait for), and passes the answer to
    // SetLockOffered. Until then the lock box shows the file's choice; a Save meanwhile keeps it.
    void AskLockOfferWhenShown(std::function<LockOffer()> question);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Show(const ShowOptions& options);
    // Asks the lock question if it has not been asked yet.
    void AskLockQuestion();

    ShowOptions saved_;
    QCheckBox* everyScreen_;
    QCheckBox* fitLarger_;
    QSpinBox* fadeMs_;
    QCheckBox* clockDrift_;
    QCheckBox* lock_;
    QLabel* lockWhyNot_;
    std::function<LockOffer()> lockQuestion_; // until asked
};

} // namespace quillmere
