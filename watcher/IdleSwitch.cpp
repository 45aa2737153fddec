/*
 * Switches the idle watcher on or off for this session and for later logins. ApplyIdleSwitch keeps
 * three things in step: the autostart entry, the values file that ReadIdleSwitch loads, and the
 * running watcher, which is found by the session's name. Only a failure with the entry while
 * switching on ends the work early; later failures are gathered into one message.
 */
#include "watcher/IdleSwitch.h"

#include "toolkit/display/PlatformSession.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/files/UserFolders.h"
#include "toolkit/process/WatcherProcessControl.h"
#include "watcher/WatcherInstanceName.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <span>

namespace quillmere {

namespace {

std::string InConfig(const char* folder, const char* file) {
    // Without a configuration folder the path is empty, which WriteText reports as ENOENT and
    // ReadIdleSwitch answers with the defaults.
    const std::string config = UserConfigHome();
    return config.empty() ? std::string() : config + "/" + folder + "/" + file;
}

std::string FolderOf(const std::string& path) {
    // Everything before the last slash; InConfig puts a slash into every path that is not empty.
    return path.substr(0, path.rfind('/'));
}

// 0, or the errno value of the step that failed.
int WriteText(const std::string& path, const std::string& text) {
    if (path.empty())
        return ENOENT;
    if (const int error = MakeUserFolders(FolderOf(path)); error != 0)
        return error;
    return TryWriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Because(int error) {
    return ": " + SystemErrorText(error) + ".";
}

void Failed(IdleSwitchResult& result, const std::string& what) {
    result.ok = false;
    // Sentences are joined with a space, so one message can hold several failures.
    if (!result.error.empty())
        result.error += " ";
    result.error += what;
}

} // namespace

std::string SessionWatcherName() {
    return WatcherInstanceName(X11DisplayName(), WaylandDisplayName());
}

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
    // Clamped before any use, so that the entry, the values file and the started watcher carry the
    // same number.
    values.minutes = std::clamp(values.minutes, ShortestIdleMinutes, LongestIdleMinutes);
    IdleSwitchResult result;
    if (values.on) {
        // The entry first: without it nothing would start at login, so then nothing is switched
        // on at all, and the values file never says on.
        const auto entry = IdleAutostartEntry(program, values.minutes);
        if (!entry) {
            const std::string refusal = AutostartRefusal(program);
            Failed(result, refusal.empty() ? "The autostart entry " + IdleAutostartPath() +
                                                 " cannot start the program " + program + "."
                                           : refusal + " The autostart entry was not written.");
            return result;
        }
        // Returning here leaves the values file and the running watcher untouched.
        if (const int error = WriteText(IdleAutostartPath(), *entry); error != 0) {
            Failed(result, "The autostart entry " + IdleAutostartPath() + " could not be written" +
                               Because(error));
            return result;
        }
    }
    if (const int error = WriteText(IdleSwitchValuesPath(), FormatIdleSwitchValues(values));
        error != 0)
        Failed(result, "The idle watcher's settings could not be saved in " +
                           IdleSwitchValuesPath() + Because(error));
    const std::string watcher = SessionWatcherName();
    // Done for both on and off: a running watcher holds the old number of minutes, so it has to
    // end before a new one starts under the same name.
    if (!StopSessionWatcher(watcher))
        Failed(result, "The running idle watcher did not end.");
    if (!values.on) {
        if (!RemoveFile(IdleAutostartPath()))
            Failed(result, "The autostart entry " + IdleAutostartPath() + " could not be removed.");
        return result;
    }
    // Ten minutes become "10m", the argument the autostart entry also passes, so a watcher started
    // now waits as long as one started at login.
    if (!StartSessionWatcher(watcher, program,
                             {"--idle-after", std::to_string(values.minutes) + "m"}))
        Failed(result, "The idle watcher could not be started.");
    return result;
}

} // namespace quillmere
