#pragma once
// The slideshow's clock label (`LabelTime`): one line of yellow Arial, 12 pixels, on an opaque
// black rectangle that always has the size of its text, its left and top edges staying put.
#include <QLabel>
#include <cstdint>
#include <string>

namespace quillmere {

// The clock's font family; the start-up resolves it ahead (StartFontDatabaseWarmUp).
inline constexpr const char* ClockFontFamily = "Arial";

class ClockLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClockLabel(QWidget* parent = nullptr);

    // Sets the text and takes its size; the left and top edges stay where they are.
    void SetCaption(const std::string& text);

    // Moves the label to clock place `clockPosition` (ClockLabelPlace) in a parent of
    // `parentWidth` x `parentHeight` pixels; an unknown place leaves it where it is.
    void MoveToPlace(std::int32_t clockPosition, int parentWidth, int parentHeight);

protected:
    // A press on the label is the label's own: it reaches neither the window nor the picture area.
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace quillmere
