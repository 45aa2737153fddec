/*
 * Keeps one integer within a range and mirrors it as text in an attached edit box. The box is also
 * an input: each step first reads the number back from its text, and position_ is the fallback
 * when that text gives no valid number. Mouse presses, the repeat timer and the arrow keys all go
 * through Step, the one place that emits Click.
 */
#include "dialog/UpDownSpinner.h"

#include "dialog/SpinnerText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace quillmere {

UpDownSpinner::UpDownSpinner(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::TabFocus);
    // A press starts the timer at 400 ms; the first timeout shortens the interval to 50 ms, and
    // the next press sets it back to 400.
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(kRepeatIntervalMs);
        Step(repeatDirection_);
    });
}

void UpDownSpinner::SetAssociate(QLineEdit* edit) {
    // The old box loses its filter first, so its keys no longer step this spinner; it must still
    // exist at this point.
    if (associate_)
        associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_)
        associate_->installEventFilter(this);
    ShowPosition();
}

void UpDownSpinner::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    // std::clamp needs a lower bound that is not above the upper one, so a reversed range such as
    // 5..3 collapses to 5..5.
    maximum_ = std::max(minimum, maximum);
    SetPosition(position_);
}

void UpDownSpinner::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    ShowPosition();
}

int UpDownSpinner::Position() const {
    if (!associate_)
        return position_;
    const auto typed = ParseSpinnerText(associate_->text().toStdString(), Separator().toStdString(),
                                        minimum_, maximum_);
    return typed ? *typed : position_;
}

void UpDownSpinner::Step(int direction) {
    // Counts from typed text that is not settled yet: with position_ 5 and 20 typed in a range of
    // 1..60, a step up gives 21. At 60 a step up only rewrites the text, without Click.
    const int before = Position();
    const int after = std::clamp(before + (direction > 0 ? 1 : -1), minimum_, maximum_);
    SetPosition(after);
    if (after != before)
        emit Click(direction > 0);
}

bool UpDownSpinner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_) {
        if (event->type() == QEvent::KeyPress) {
            // Returning true keeps the arrow key from the box itself.
            if (StepOnArrowKey(static_cast<QKeyEvent*>(event)))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            SettleTypedText();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    const QStyle::PrimitiveElement arrows[2] = {QStyle::PE_IndicatorArrowUp,
                                                QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(1, 1, -1, -1);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Shown however the focus came (some styles draw the mark only after a Tab key).
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void UpDownSpinner::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    repeatDirection_ = event->position().y() < height() / 2.0 ? 1 : -1;
    Step(repeatDirection_);
    repeat_.start(kRepeatDelayMs);
}

void UpDownSpinner::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        repeat_.stop();
    QWidget::mouseReleaseEvent(event);
}

void UpDownSpinner::hideEvent(QHideEvent* event) {
    // A spinner hidden while the button is down may get no release, so the repeat has to end here
    // too.
    repeat_.stop();
    QWidget::hideEvent(event);
}

void UpDownSpinner::keyPressEvent(QKeyEvent* event) {
    if (!StepOnArrowKey(event))
        QWidget::keyPressEvent(event);
}

bool UpDownSpinner::StepOnArrowKey(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
        return false;
    Step(key->key() == Qt::Key_Up ? 1 : -1);
    return true;
}

void UpDownSpinner::ShowPosition() {
    if (associate_)
        associate_->setText(
            QString::fromStdString(FormatSpinnerText(position_, Separator().toStdString())));
}

void UpDownSpinner::SettleTypedText() {
    // For invalid text Position() returns position_ itself, so the number stays and ShowPosition
    // puts it back in the box.
    position_ = Position();
    ShowPosition();
}

QString UpDownSpinner::Separator() const {
    return QLocale().groupSeparator();
}

} // namespace quillmere
