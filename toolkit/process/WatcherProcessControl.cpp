#include "toolkit/process/WatcherProcessControl.h"

#include "toolkit/files/FileIO.h"
#include "toolkit/process/InstanceClaim.h"

#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace quillmere {

namespace {

std::string PidFilePath(const std::string& name) {
    const std::string folder = InstanceClaimFolder();
    return folder.empty() ? std::string() : folder + "/" + name + ".pid";
}

// Whether process `pid` runs this program as an idle watcher: a recycled process id must never
// get our signal.
bool IsWatcherProcess(pid_t pid) {
    // A process that ends between the open and the read makes the read fail (ESRCH): then it is
    // no watcher, and nothing is thrown.
    const auto bytes = ReadWholeFile("/proc/" + std::to_string(pid) + "/cmdline");
    return bytes && std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
                            .find("idle-after") != std::string_view::npos;
}

// The watcher the record at `path` names, when that process is a watcher; 0 otherwise.
pid_t RecordedWatcher(const std::string& path) {
    const auto text = ReadWholeFile(path);
    if (!text)
        return 0;
    const pid_t pid = static_cast<pid_t>(
        std::strtol(std::string(text->begin(), text->end()).c_str(), nullptr, 10));
    return pid > 0 && IsWatcherProcess(pid) ? pid : 0;
}

bool ProcessGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

void RecordSessionWatcher(const std::string& name) {
    const std::string path = PidFilePath(name);
    if (path.empty())
        return;
    const std::string text = std::to_string(::getpid()) + "\n";
    WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool StopSessionWatcher(const std::string& name) {
    const std::string path = PidFilePath(name);
    if (path.empty())
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    pid_t pid = RecordedWatcher(path);
    // A watcher records itself right after it claims the session: one that holds the claim but
    // has no record yet is a moment from writing it.
    while (pid <= 0 && InstanceNameHeld(name) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pid = RecordedWatcher(path);
    }
    if (pid <= 0)
        return true;
    ::kill(pid, SIGTERM);
    while (!ProcessGone(pid) && IsWatcherProcess(pid)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

// The detached start, with the new process's id (0 when unknown).
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   qint64* pid) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(list);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setsid(); });
    return process.startDetached(pid);
}

} // namespace

bool StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments) {
    return StartDetached(program, arguments, nullptr);
}

bool StartSessionWatcher(const std::string& name, const std::string& program,
                         const std::vector<std::string>& arguments) {
    qint64 pid = 0;
    if (!StartDetached(program, arguments, &pid))
        return false;
    const std::string path = PidFilePath(name);
    if (path.empty() || pid <= 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The detached process is no child of ours: its end shows as its id gone or no longer ours.
    while (RecordedWatcher(path) != static_cast<pid_t>(pid) &&
           !ProcessGone(static_cast<pid_t>(pid)) && IsWatcherProcess(static_cast<pid_t>(pid)) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}

} // namespace quillmere
