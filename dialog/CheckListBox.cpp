/*
 * Turns mouse and key input on a QListWidget into two signals, one for a changed current row and
 * one for toggled marks. The handlers note the current row, let the base class process the event
 * and emit Click if the row differs afterwards. Marks are kept in the items' check states, toggled
 * here rather than by the delegate, and painted as ticks by a proxy style.
 */
#include "dialog/CheckListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace quillmere {

namespace {

constexpr int kItemHeight = 13;

// Marks are a bare tick, no box: nothing where an item is not marked.
class TickStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorItemViewItemCheck) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (!(option->state & State_On))
            return;
        // In a 13 x 13 rectangle at the origin the box spans 2 to 11 both ways, so the tick runs
        // from (2, 6.5) down to (5.6, 11) and up to (11, 2).
        const QRectF box = QRectF(option->rect).adjusted(2, 2, -2, -2);
        const QPointF tick[] = {{box.left(), box.center().y()},
                                {box.left() + box.width() * 0.4, box.bottom()},
                                {box.right(), box.top()}};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette::ColorRole ink =
            (option->state & State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->setPen(QPen(option->palette.color(ink), 2));
        painter->drawPolyline(tick, 3);
        painter->restore();
    }
};

} // namespace

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // setStyle does not take ownership, so the list is made the style's parent and deletes it.
    auto* tickStyle = new TickStyle;
    tickStyle->setParent(this);
    setStyle(tickStyle);
}

void CheckListBox::AddItem(const QString& text, bool checked) {
    auto* item = new QListWidgetItem(text);
    // Not user-checkable: the delegate would toggle marks on its own and for every release.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // An unmarked item gets a state too: without one the delegate would reserve no indicator space
    // and the texts would not line up.
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setSizeHint(QSize(0, kItemHeight));
    // Silences only the list's own signals; the model's still go out, and the view needs them to
    // lay out the new row.
    const QSignalBlocker blocker(this);
    addItem(item);
}

bool CheckListBox::Checked(int row) const {
    const QListWidgetItem* it = item(row);
    return it && it->checkState() == Qt::Checked;
}

void CheckListBox::SetChecked(int row, bool checked) {
    if (QListWidgetItem* it = item(row))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QRect CheckListBox::CheckColumn(int row) const {
    const QListWidgetItem* it = item(row);
    if (!it)
        return {};
    // The style computes the indicator's place from this option, and reserves none without
    // HasCheckIndicator. The column runs from the item's left edge to one pixel past the
    // indicator, over the item's full height, so a click just beside the tick counts too.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(it);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = it->checkState();
    const QRect indicator =
        style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    QRect column = option.rect;
    column.setRight(indicator.right() + 1);
    return column;
}

void CheckListBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QListWidgetItem* hit = itemAt(at);
    const int hitRow = hit ? row(hit) : -1;
    const bool inColumn =
        event->button() == Qt::LeftButton && hitRow >= 0 && CheckColumn(hitRow).contains(at);
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    if (currentRow() != before)
        emit Click();
    if (!inColumn)
        return;
    // Click has already gone out by now: a press in another row's column emits Click, then
    // ClickCheck, while one in the current row's column emits ClickCheck alone.
    SetChecked(hitRow, !Checked(hitRow));
    emit ClickCheck();
}

void CheckListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class's double-click handling is bypassed, so the list emits no doubleClicked; two
    // quick clicks on a mark leave it as it was.
    mousePressEvent(event);
}

void CheckListBox::mouseMoveEvent(QMouseEvent* event) {
    const int before = currentRow();
    QListWidget::mouseMoveEvent(event);
    if (currentRow() != before)
        emit Click();
}

void CheckListBox::keyPressEvent(QKeyEvent* event) {
    // Shift is masked out because many keyboards need it to type "+", and the keypad flag because
    // the keypad has both keys. Combinations with Ctrl or Alt go to the base class.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::NoModifier) {
        // Tests the unmasked modifiers, so Shift+Space is left to the base class.
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
            if (currentRow() >= 0) {
                SetChecked(currentRow(), !Checked(currentRow()));
                emit ClickCheck();
            }
            return;
        }
        if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus) {
            SetAll(event->key() == Qt::Key_Plus);
            emit ClickCheck();
            return;
        }
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit Click();
}

// Emits nothing itself, so the caller can send one ClickCheck for the whole list.
void CheckListBox::SetAll(bool checked) {
    for (int i = 0; i < count(); ++i)
        SetChecked(i, checked);
}

} // namespace quillmere
