/*
 * Builds a page of check boxes and a fade spinner around one remembered record, saved_, which
 * stands for what the file holds. Show copies a record into the controls, Chosen reads them back,
 * and Save compares the two so that an unchanged page writes nothing. The lock box depends on a
 * question put off until the page is shown; its answer enables or disables the box, and Chosen
 * then decides whether the box or saved_ supplies the lock value.
 */
#include "dialog/ShowPage.h"

#include "data/ShowOptions.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

namespace quillmere {

namespace {

QCheckBox* NamedBox(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

ShowPage::ShowPage(QWidget* parent) : QWidget(parent), saved_(ReadShowOptions()) {
    auto* group = new QGroupBox(tr("The show"), this);
    everyScreen_ = NamedBox(tr("Pictures on every screen"), "CheckEveryScreen", group);
    fitLarger_ = NamedBox(tr("Shrink larger pictures to fit the screen"), "CheckFitLarger", group);
    clockDrift_ = NamedBox(tr("Move the clock a little every minute"), "CheckClockDrift", group);
    fadeMs_ = new QSpinBox(group);
    fadeMs_->setObjectName(QStringLiteral("SpinFadeMs"));
    fadeMs_->setRange(0, LongestFadeMs);
    fadeMs_->setSingleStep(100);
    fadeMs_->setSuffix(tr(" ms"));
    // The spinner shows this text in place of its minimum, so 0 reads "Off" while 100 reads "100
    // ms".
    fadeMs_->setSpecialValueText(tr("Off"));
    auto* fadeRow = new QHBoxLayout();
    fadeRow->addWidget(new QLabel(tr("Fade between pictures:"), group));
    fadeRow->addWidget(fadeMs_);
    fadeRow->addStretch();
    lock_ = NamedBox(tr("Lock the screen when the show ends"), "CheckLock", group);
    lockWhyNot_ = new QLabel(group);
    lockWhyNot_->setObjectName(QStringLiteral("LabelLockWhyNot"));
    lockWhyNot_->setWordWrap(true);

    // The page is as tall as the dialog's other pages: rows close together leave room for the
    // two lines that say why the lock is not offered.
    auto* rows = new QVBoxLayout(group);
    rows->setSpacing(2);
    rows->setContentsMargins(9, 4, 9, 4);
    for (QWidget* box : {static_cast<QWidget*>(everyScreen_), static_cast<QWidget*>(fitLarger_)})
        rows->addWidget(box);
    rows->addLayout(fadeRow);
    rows->addWidget(clockDrift_);
    rows->addWidget(lock_);
    rows->addWidget(lockWhyNot_);
    rows->addStretch();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(group);
    // Needs all five controls to exist and the spinner's range to be set, since setValue limits
    // the number to the range in force.
    Show(saved_);
}

void ShowPage::Show(const ShowOptions& options) {
    everyScreen_->setChecked(options.everyScreen);
    fitLarger_->setChecked(options.fitLarger);
    fadeMs_->setValue(options.fadeMs);
    clockDrift_->setChecked(options.clockDrift);
    lock_->setChecked(options.lock);
}

ShowOptions ShowPage::Chosen() const {
    ShowOptions chosen;
    chosen.everyScreen = everyScreen_->isChecked();
    chosen.fitLarger = fitLarger_->isChecked();
    chosen.fadeMs = fadeMs_->value();
    chosen.clockDrift = clockDrift_->isChecked();
    // A lock that is not offered keeps what the file says, for a session where it is.
    chosen.lock = lock_->isEnabled() ? lock_->isChecked() : saved_.lock;
    return chosen;
}

bool ShowPage::Save() {
    const ShowOptions chosen = Chosen();
    if (chosen == saved_)
        return true;
    if (!WriteShowOptions(chosen))
        return false;
    // Moves on only after a successful write: a failed one leaves saved_ differing from the
    // controls, so the next Save does not take the early return.
    saved_ = chosen;
    return true;
}

void ShowPage::AskLockOfferWhenShown(std::function<LockOffer()> question) {
    lockQuestion_ = std::move(question);
    // A page already on screen has had its show event, so the question is asked at once rather
    // than at some later showing.
    if (isVisible())
        AskLockQuestion();
}

void ShowPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    AskLockQuestion();
}

void ShowPage::AskLockQuestion() {
    if (!lockQuestion_)
        return;
    // The member is emptied before the question runs, so a further show event, even one arriving
    // during the call, finds nothing to ask.
    const LockOffer offer = std::exchange(lockQuestion_, nullptr)();
    SetLockOffered(offer.offered, offer.whyNot);
    // The line's new height, before the page is first painted: each layout from the line's up.
    for (QWidget* w = lockWhyNot_->parentWidget(); w; w = w == this ? nullptr : w->parentWidget())
        if (w->layout())
            w->layout()->activate();
}

void ShowPage::SetLockOffered(bool offered, const std::string& whyNot) {
    lock_->setEnabled(offered);
    // With saved_.lock true and no offer, the box is unticked yet Chosen still returns true,
    // because it reads the box only while enabled. Unticking here therefore never reaches the
    // file.
    lock_->setChecked(offered && saved_.lock);
    lockWhyNot_->setText(offered ? QString() : QString::fromStdString(whyNot));
    lockWhyNot_->setVisible(!offered);
}

} // namespace quillmere
