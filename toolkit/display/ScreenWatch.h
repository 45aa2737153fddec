#pragma once
// The screens besides the primary one, and news of any change to the set of screens.
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QObject;

namespace quillmere {

// The geometry of every screen except the primary one and those that overlap it, in the
// coordinates windows are placed in; empty when there is no screen.
std::vector<QRect> OtherScreenGeometries();

// Calls `onChange` on the UI thread whenever a screen is added or removed, the primary screen
// changes, or a screen's geometry changes, for as long as `context` lives.
void WatchScreenChanges(QObject* context, const std::function<void()>& onChange);

// The device-pixel size of the smallest screen (by area); 0 x 0 when there is no screen.
QSize SmallestScreenSize();

} // namespace quillmere
