#pragma once
// Captions that are never cut off.
//
// The designs size labels and check boxes to their captions in the Windows dialog font; the font
// that stands in for it here is a few pixels wider on some captions. Such a control keeps its
// place and height and grows to the right by what its caption needs; the designs leave room for
// that on every caption.
class QWidget;

namespace quillmere {

// Widens every single-line label and check box below `root` whose caption is wider than it.
void FitCaptionsToText(QWidget* root);

} // namespace quillmere
