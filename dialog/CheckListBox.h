#pragma once
// A single-selection list whose items carry a check mark in a narrow column at their left edge.
// Marks change only through this class: the user's toggles (ClickCheck) or SetChecked from code
// (no signal). Selection changes are reported by Click, and only when the user made them.
#include <QListWidget>

namespace quillmere {

class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void AddItem(const QString& text, bool checked);
    bool Checked(int row) const;
    // From code: no ClickCheck.
    void SetChecked(int row, bool checked);

    // The check-mark column of `row` in viewport coordinates (empty for a row that does not exist).
    QRect CheckColumn(int row) const;

signals:
    // The user changed the selected item with the mouse or the keyboard (never from code).
    void Click();
    // The user toggled marks, once per mouse click or key, after the marks changed: a left click
    // in an item's check-mark column (which also selects the item) toggles it; Space toggles the
    // selected item; "+" marks every item; "-" clears every mark.
    void ClickCheck();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // A second click in quick succession is a click too: it toggles a mark again.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Dragging with the button held moves the selection: that is the user changing it.
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetAll(bool checked);
};

} // namespace quillmere
