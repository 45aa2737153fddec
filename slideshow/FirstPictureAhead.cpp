/*
 * Works out which picture a show would start with while the library is being read ahead. The
 * callback gets the library's layout, loads the settings into its own record, builds a show order
 * and returns the first entry.
 */
#include "slideshow/FirstPictureAhead.h"

#include "data/FileLocations.h"
#include "data/LibraryReadAhead.h"
#include "data/Settings.h"
#include "slideshow/ShowOrder.h"
#include "toolkit/FontWarmUp.h"

#include <memory>

namespace quillmere {

void StartFirstPictureAhead() {
    StartFontWarmUp(); // the clock's font
    // Copies, taken now on the UI thread: the worker never sees the program's own.
    auto settings = std::make_shared<SettingsRecord>(SaverSettings);
    const RandomGenerator random = ProgramRandom;
    const std::string settingsPath = SettingsPath();
    StartLibraryReadAhead(
        LibraryPath(), [settings, random, settingsPath](const LibraryLayout& layout) {
            LoadSettingsFrom(*settings, settingsPath);
            // The captured generator is const inside the lambda, so the order draws from a second
            // copy and ProgramRandom does not advance.
            RandomGenerator generator = random;
            auto order = std::make_unique<ShowOrder>();
            BuildShowOrder(*order, std::span<const std::uint8_t>(settings->imageEnabled),
                           static_cast<std::int32_t>(layout.entries.size()),
                           settings->randomOrder != 0, generator);
            return order->count > 0 ? order->entries[0] : -1;
        });
}

} // namespace quillmere
