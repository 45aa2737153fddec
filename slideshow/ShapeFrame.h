#pragma once
// A rectangle frame one pixel wide along the widget's border, not filled (`Shape1` of the preview
// applet). Navy unless set otherwise.
#include <QColor>
#include <QWidget>

namespace quillmere {

class ShapeFrame : public QWidget {
    Q_OBJECT
public:
    explicit ShapeFrame(QWidget* parent = nullptr);
    void SetPenColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_{0, 0, 128};
};

} // namespace quillmere
