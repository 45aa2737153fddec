#pragma once
// The settings dialog's adjustments to the desktop's widget style, where that style departs from
// the dialog's design:
//   - a drop-down list opens as a list below its box, showing at most its maxVisibleItems rows
//     (Fusion's own popup covers the screen with every row and ignores that limit);
//   - a group box's caption sits on its frame's top line, which stops short of the caption.
// Everything else is drawn by the style it wraps.
#include <QProxyStyle>

namespace quillmere {

class DialogStyle : public QProxyStyle {
    Q_OBJECT
public:
    DialogStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

// Gives every drop-down list and group box inside `root` a DialogStyle owned by `root`.
void ApplyDialogStyle(QWidget* root);

} // namespace quillmere
