#pragma once
// The measurement both first-pixel probes share (one reads an X screen, the other a Wayland
// output): starts a program and measures the time until the screen's centre pixel shows the
// picture, from just before the process is spawned until the pixel's red channel reaches a
// threshold, reading the pixel again as soon as the last reading is in (at least half a
// millisecond apart). Prints the milliseconds, and then the CPU milliseconds that the program had
// used by then (in 10 ms clock ticks; less sensitive to a busy machine than the wall time), then
// ends the program with SIGTERM (SIGKILL after 5 s) and waits.
// Arguments: <min red 0..255> <timeout ms> <program> [args...]
// Returns the exit status: 0 when the pixel turned, 1 on timeout or failure.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quillmere {

// The CPU time that `process` has used so far, threads that have ended included, in milliseconds
// (/proc/<pid>/stat: user and system time, in clock ticks).
inline double CpuMilliseconds(pid_t process) {
    const std::string path = "/proc/" + std::to_string(process) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return -1;
    char line[1024] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    const char* rest = read ? std::strrchr(line, ')') : nullptr; // the name may hold spaces
    unsigned long user = 0;
    unsigned long system = 0;
    if (!rest || std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user,
                             &system) != 2)
        return -1;
    return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

inline bool WaitForExit(pid_t child, int milliseconds) {
    for (int i = 0; i < milliseconds; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// `centreRed` reads the red channel of the screen's centre pixel (-1 when it cannot).
inline int RunFirstPixelProbe(int argc, char** argv, const std::function<int()>& centreRed) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <min red> <timeout ms> <program> [args...]\n", argv[0]);
        return 1;
    }
    const int minRed = std::atoi(argv[1]);
    const int timeout = std::atoi(argv[2]);
    // The previous run's window may still be on its way out: wait for the bare screen.
    int settled = 0;
    while (centreRed() >= minRed && settled < 2000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++settled;
    }
    if (settled == 2000) {
        std::fprintf(stderr, "the centre pixel shows the picture before the program starts\n");
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[3]);
        return 1;
    }
    bool turned = false;
    double elapsed = 0;
    double cpu = 0;
    while (!turned) {
        elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (elapsed > timeout)
            break;
        turned = centreRed() >= minRed;
        if (turned)
            cpu = CpuMilliseconds(child);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGTERM);
    if (!WaitForExit(child, 5000)) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (!turned) {
        std::fprintf(stderr, "timeout\n");
        return 1;
    }
    std::printf("%.1f %.1f\n", elapsed, cpu);
    return 0;
}

} // namespace quillmere
