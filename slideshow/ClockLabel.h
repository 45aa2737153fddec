#pragma once
// The slideshow's clock label (`LabelTime`): one line of yellow Arial, 12 pixels, on an opaque
// black rectangle that always has the size of its text, its left and top edges staying put.
#include "data/layout/ClockPlacement.h"

#include <QLabel>
#include <cstdint>
#include <optional>
#include <string>

namespace quillmere {

// The clock's font family; the start-up resolves it ahead (StartFontWarmUp,
// StartFontDatabaseWarmUp).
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
    // Puts the label `offset` away from the place MoveToPlace last gave it (the place stays the
    // origin of later offsets); before the first MoveToPlace it does nothing.
    void MoveFromPlace(LabelPlace offset);

protected:
    // A press on the label is the label's own: it reaches neither the window nor the picture area.
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<LabelPlace> place_;
};

} // namespace quillmere
