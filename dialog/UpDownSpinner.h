#pragma once
// An up-down spinner attached to an edit box that shows its position: two arrow halves beside the
// box (an arrow held down steps again and again), and the Up and Down keys while the box or the
// spinner has the focus. The spinner shows a focus mark while it has the focus.
#include <QTimer>
#include <QWidget>

class QKeyEvent;

class QLineEdit;

namespace quillmere {

class UpDownSpinner : public QWidget {
    Q_OBJECT
public:
    explicit UpDownSpinner(QWidget* parent = nullptr);

    // The edit box that shows the position (thousands separators shown) and may be typed into.
    // The box stays owned by its own parent.
    void SetAssociate(QLineEdit* edit);

    // No wrap-around; the position is kept within minimum..maximum.
    void SetRange(int minimum, int maximum);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

    // Sets the position from code: limited to the range, shown in the box, no Click.
    void SetPosition(int position);

    // The number in the box when it is a whole number within the range (separators allowed),
    // otherwise the last position the spinner held (set from code, stepped, or typed and then
    // left).
    int Position() const;

    // One user step up (+1) or down (-1) from Position(); emits Click when the position changed.
    void Step(int direction);

signals:
    // The user stepped the spinner and the position changed. `up` tells which way.
    void Click(bool up);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Steps for the Up and Down keys; false for every other key.
    bool StepOnArrowKey(const QKeyEvent* key);
    void ShowPosition();
    // When the user leaves the box: a valid typed number becomes the position, anything else is
    // replaced by the position shown again. Neither fires Click.
    void SettleTypedText();
    QString Separator() const;

    // Steps again while an arrow is held: first after kRepeatDelayMs, then every kRepeatIntervalMs.
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 50;
    QTimer repeat_;
    int repeatDirection_ = 0;

    QLineEdit* associate_ = nullptr;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

} // namespace quillmere
