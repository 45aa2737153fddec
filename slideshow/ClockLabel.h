#pragma once
// The slideshow's clock label (`LabelTime`): one line of yellow Arial, 12 pixels, on an opaque
// black rectangle that always has the size of its text, its left and top edges staying put.
#include <QLabel>
#include <string>

namespace quillmere {

class ClockLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClockLabel(QWidget* parent = nullptr);

    // Sets the text and takes its size; the left and top edges stay where they are.
    void SetCaption(const std::string& text);

protected:
    // A press on the label is the label's own: it reaches neither the window nor the picture area.
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace quillmere
