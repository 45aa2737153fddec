/*
 * Keeps one process-wide handler in a function-local static, which SetLocaleChangeHandler replaces
 * and NotifyLocaleChange calls; while it is empty, notifications do nothing.
 */
#include "toolkit/ui/LocaleChange.h"

#include <utility>

namespace quillmere {

namespace {
std::function<void()>& LocaleChangeHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void SetLocaleChangeHandler(std::function<void()> handler) {
    LocaleChangeHandler() = std::move(handler);
}

void NotifyLocaleChange() {
    if (LocaleChangeHandler())
        LocaleChangeHandler()();
}

} // namespace quillmere
