/*
 * Applies the idle watcher's switch: saves the values, then brings the running watcher and the
 * autostart entry in line with them. A failing step does not end the run; its sentence is gathered
 * in the result and the remaining steps still go ahead. Without a known config folder both paths
 * are empty, so a read gives the defaults and a save reports failure.
 */
#include "data/IdleSwitch.h"

#include "toolkit/FileIO.h"
#include "toolkit/UserFolders.h"
#include "toolkit/WatcherProcessControl.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace quillmere {

namespace {

std::string InConfig(const char* folder, const char* file) {
    const std::string config = UserConfigHome();
    return config.empty() ? std::string() : config + "/" + folder + "/" + file;
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

bool WriteText(const std::string& path, const std::string& text) {
    // The empty path is tested first, so FolderOf only gets paths that contain a slash.
    return !path.empty() && MakeUserFolders(FolderOf(path)) == 0 &&
           WriteFileAtomically(
               path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void Failed(IdleSwitchResult& result, const std::string& what) {
    result.ok = false;
    if (!result.error.empty())
        result.error += " ";
    result.error += what;
}

} // namespace

std::string IdleSwitchValuesPath() {
    return InConfig("quillmere", "idle-watcher.conf");
}
std::string IdleAutostartPath() {
    return InConfig("autostart", "quillmere-idle.desktop");
}

IdleSwitchValues ReadIdleSwitch() {
    const std::string path = IdleSwitchValuesPath();
    const auto bytes = path.empty() ? std::nullopt : ReadWholeFile(path);
    if (!bytes)
        return {};
    return ParseIdleSwitchValues(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

IdleSwitchResult ApplyIdleSwitch(const IdleSwitchValues& chosen, const std::string& program) {
    IdleSwitchValues values = chosen;
    // Clamped before saving because ParseIdleSwitchValues ignores minutes outside this range: an
    // unclamped value would be lost at the next read.
    values.minutes = std::clamp(values.minutes, ShortestIdleMinutes, LongestIdleMinutes);
    IdleSwitchResult result;
    if (!WriteText(IdleSwitchValuesPath(), FormatIdleSwitchValues(values)))
        Failed(result,
               "The idle watcher's settings could not be saved in " + IdleSwitchValuesPath() + ".");
    // Done whether the switch goes on or off: the watcher gets its minutes as a start argument, so
    // new minutes need a new process.
    if (!StopSessionWatcher())
        Failed(result, "The running idle watcher did not end.");
    if (!values.on) {
        if (!RemoveFile(IdleAutostartPath()))
            Failed(result, "The autostart entry " + IdleAutostartPath() + " could not be removed.");
        return result;
    }
    const auto entry = IdleAutostartEntry(program, values.minutes);
    if (!entry)
        Failed(result, AutostartRefusal(program) + " The autostart entry was not written.");
    else if (!WriteText(IdleAutostartPath(), *entry))
        Failed(result, "The autostart entry " + IdleAutostartPath() + " could not be written.");
    // The same minutes as in the autostart entry: 15 gives "--idle-after 15m" in both.
    if (!StartSessionWatcher(program, {"--idle-after", std::to_string(values.minutes) + "m"}))
        Failed(result, "The idle watcher could not be started.");
    return result;
}

} // namespace quillmere
