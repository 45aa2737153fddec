#pragma once
// Tells the program when the system locale changes (for example the regional time pattern).
#include <functional>

namespace quillmere {

// `handler` runs on the UI thread whenever the application sees a locale change. One handler;
// a later call replaces the earlier one.
void SetLocaleChangeHandler(std::function<void()> handler);
void NotifyLocaleChange(); // called by the application object when the locale changes

} // namespace quillmere
