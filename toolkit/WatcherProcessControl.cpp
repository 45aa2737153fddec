/*
 * Lets one process find and stop the idle watcher of the same session, and starts programs that
 * outlive their parent. The watcher writes its process id to a file named after its displays;
 * StopSessionWatcher reads it, checks who has that id now, sends SIGTERM and waits. Both sides
 * must see the same display variables, or they look at different files.
 */
#include "toolkit/WatcherProcessControl.h"

#include "data/DisplayKey.h"

#include "toolkit/FileIO.h"
#include "toolkit/InstanceClaim.h"

#include <QProcess>
#include <QStringList>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace quillmere {

namespace {

std::string PidFilePath() {
    const std::string folder = InstanceClaimFolder();
    return folder.empty() ? std::string() : folder + "/" + SessionWatcherName() + ".pid";
}

// Whether process `pid` runs this program as an idle watcher: a recycled process id must never
// get our signal.
bool IsWatcherProcess(pid_t pid) {
    // /proc files tell no size, so they are read as a stream.
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    // A process that has ended gives an empty text, which does not match.
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return text.find("idle-after") != std::string::npos;
}

bool ProcessGone(pid_t pid) {
    // Signal 0 delivers nothing and only tests the id. Another error, such as EPERM, means that
    // the process exists.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string SessionWatcherName() {
    std::string name = "QUILLMERE_IDLE";
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    for (const std::string& value : {XDisplayKey(x ? x : ""), std::string(wayland ? wayland : "")}) {
        // Each value gets its underscore even when empty. "wayland-0" stays as it is, while
        // "/run/w.1" becomes "-run-w-1".
        name += '_';
        for (const char c : value)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    }
    return name;
}

void RecordSessionWatcher() {
    const std::string path = PidFilePath();
    if (path.empty())
        return;
    const std::string text = std::to_string(::getpid()) + "\n";
    WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool StopSessionWatcher() {
    const std::string path = PidFilePath();
    const auto text = path.empty() ? std::nullopt : ReadWholeFile(path);
    if (!text)
        return true;
    const pid_t pid = static_cast<pid_t>(
        std::strtol(std::string(text->begin(), text->end()).c_str(), nullptr, 10));
    // Text without a leading number parses as 0. Zero and negative ids must not reach kill, which
    // would signal whole process groups.
    if (pid <= 0 || !IsWatcherProcess(pid))
        return true;
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The second test also ends the wait when the id has passed to another program, or when the
    // ended watcher is a zombie, which kill still finds but whose command line is empty.
    while (!ProcessGone(pid) && IsWatcherProcess(pid)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(list);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child before the program starts: in a session of its own it is not tied to our
    // terminal.
    process.setChildProcessModifier([] { ::setsid(); });
    return process.startDetached();
}

} // namespace quillmere
