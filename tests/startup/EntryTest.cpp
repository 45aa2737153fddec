// The program's whole switch, as main() runs it: each command line in a child process of its own
// (the entry starts and ends the toolkit once per process), with openers that record what the real
// ones would have opened, and a log line for every change of the environment made while another
// thread could be reading it.
#include "startup/Entry.h"

#include "EnvironmentWatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace quillmere;

namespace {

struct EntryRun {
    int status = -1;
    std::string log; // one line per opener call
};

void WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        _exit(99);
}

WindowOpeners RecordingOpeners(int fd, bool claimsSucceed) {
    WindowOpeners openers;
    openers.claimInstance = [fd, claimsSucceed](const std::string& name) {
        WriteLine(fd, "claim " + name);
        return claimsSucceed;
    };
    openers.openSettingsDialog = [fd] { WriteLine(fd, "dialog"); };
    openers.openSlideshow = [fd] { WriteLine(fd, "slideshow"); };
    openers.runPreviewApplet = [fd](std::int32_t host) {
        WriteLine(fd, "preview " + std::to_string(host));
    };
    return openers;
}

// Runs main()'s two steps for `arguments` in a child process, on Qt's offscreen platform and with
// no X display (a hack finds none); its standard error is dropped.
EntryRun RunInChild(const std::vector<std::string>& arguments, bool claimsSucceed) {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::vector<std::string> texts{"quillmere"};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        argv.reserve(texts.size() + 1);
        for (std::string& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        (void)freopen("/dev/null", "w", stderr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv("DISPLAY");
        unsetenv("XSCREENSAVER_WINDOW");
        testing_support::ReportEnvironmentChangesBesideThreads(fds[1]);
        RunStartupStep();
        _exit(RunEntry(static_cast<int>(texts.size()), argv.data(),
                       RecordingOpeners(fds[1], claimsSucceed)));
    }
    close(fds[1]);
    EntryRun run;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        run.log.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

struct SwitchCase {
    std::string name;
    std::vector<std::string> arguments;
    bool claimsSucceed;
    std::string log;
    int status;
};

// A failing row is named by its case, not by its bytes.
void PrintTo(const SwitchCase& row, std::ostream* out) {
    *out << row.name;
}

class EntrySwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(EntrySwitch, OpensWhatTheCommandLineAsks) {
    const SwitchCase& c = GetParam();
    const EntryRun run = RunInChild(c.arguments, c.claimsSucceed);
    EXPECT_EQ(run.log, c.log);
    EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EntrySwitch,
    testing::Values(
        SwitchCase{"NoSwitch", {}, true, "claim TOLVANE_CONFIG\ndialog\n", 0},
        SwitchCase{"SlashC", {"/c"}, true, "claim TOLVANE_CONFIG\ndialog\n", 0},
        SwitchCase{"Config", {"config"}, true, "claim TOLVANE_CONFIG\ndialog\n", 0},
        SwitchCase{"SlashS", {"/s"}, true, "claim TOLVANE_FULLSCREEN\nslideshow\n", 0},
        SwitchCase{"DashSTaken", {"-S"}, false, "claim TOLVANE_FULLSCREEN\n", 0},
        SwitchCase{"SlashCTaken", {"/c"}, false, "claim TOLVANE_CONFIG\n", 0},
        SwitchCase{"Preview1234", {"/p", "1234"}, false, "preview 1234\n", 0},
        SwitchCase{"PreviewMinus5", {"/p", "-5"}, true, "preview -5\n", 0},
        SwitchCase{"SlashA", {"/a", "1234"}, true, "", 0},
        SwitchCase{"SlashX", {"/x"}, true, "", 0}, SwitchCase{"DashAlone", {"-"}, true, "", 0},
        // An unknown dash switch opens nothing, as an unknown slash switch does; a
        // host option used wrongly is a usage error.
        SwitchCase{"DashBogus", {"-bogus"}, true, "", 0}, SwitchCase{"DashX", {"-x"}, true, "", 0},
        SwitchCase{"DashR", {"-r"}, true, "", 0}, SwitchCase{"DashW", {"-w"}, true, "", 0},
        SwitchCase{"DashF", {"-f"}, true, "", 0}, SwitchCase{"DashOne", {"-1"}, true, "", 0},
        SwitchCase{"DoubleDashX", {"--x"}, true, "", 0},
        SwitchCase{"WindowIdWithoutNumber", {"-window-id"}, true, "", 1},
        SwitchCase{"WindowIdNotANumber", {"-window-id", "12ab"}, true, "", 1},
        SwitchCase{"RootWithoutDisplay", {"-root", "-fps"}, true, "", 1}),
    [](const testing::TestParamInfo<SwitchCase>& row) { return row.param.name; });

} // namespace
