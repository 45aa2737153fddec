#include "dialog/DialogStyle.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace quillmere {

DialogStyle::DialogStyle() = default; // wraps the application's style

namespace {
// The caption starts this far right of the frame's left line, as in the design.
constexpr int kCaptionIndent = 6;
} // namespace

int DialogStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect DialogStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    if (control == CC_GroupBox && subControl == SC_GroupBoxLabel)
        return QProxyStyle::subControlRect(control, option, subControl, widget)
            .translated(kCaptionIndent, 0);
    if (control == CC_GroupBox && subControl == SC_GroupBoxFrame) {
        const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
        QRect frame = option->rect;
        if (!label.isEmpty())
            frame.setTop(label.center().y());
        return frame;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void DialogStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    painter->save();
    // The line stops a few pixels before the caption and starts again after it. The frame is the
    // etched rectangle of the design, drawn here because some styles (Fusion) move their own
    // group frame below the caption whatever rectangle they are given.
    QRegion around(box->rect);
    if (!box->text.isEmpty())
        around -= label.adjusted(-2, 0, 2, 0);
    painter->setClipRegion(around);
    qDrawShadeRect(painter, frame.adjusted(0, 0, -1, -1), box->palette, true, 1, 0);
    painter->restore();
    if (!box->text.isEmpty())
        proxy()->drawItemText(painter, label,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                              box->state & State_Enabled, box->text, QPalette::WindowText);
}

void ApplyDialogStyle(QWidget* root) {
    auto* style = new DialogStyle;
    style->setParent(root);
    for (QComboBox* combo : root->findChildren<QComboBox*>())
        combo->setStyle(style);
    for (QGroupBox* group : root->findChildren<QGroupBox*>())
        group->setStyle(style);
}

} // namespace quillmere
