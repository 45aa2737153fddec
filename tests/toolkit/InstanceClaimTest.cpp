#include "toolkit/process/InstanceClaim.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillmere;

namespace {

// A process that claims `name`, reports the result through a pipe, then waits to be killed.
class Claimant {
public:
    explicit Claimant(const std::string& name) {
        int fds[2];
        if (::pipe(fds) != 0)
            std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const char result = ClaimInstanceName(name) ? 'y' : 'n';
            [[maybe_unused]] auto n = ::write(fds[1], &result, 1);
            for (;;)
                ::pause();
        }
        ::close(fds[1]);
        // Stays '?' if the child dies before it answers: the parent has closed its own write end,
        // so read then returns at once and the claim counts as failed.
        char result = '?';
        [[maybe_unused]] auto n = ::read(fds[0], &result, 1);
        ::close(fds[0]);
        claimed_ = result == 'y';
    }
    ~Claimant() { End(SIGKILL); }

    bool Claimed() const { return claimed_; }

    // Waiting for the child ensures that it is gone, and its claim with it, before the next
    // claimant starts. Setting pid_ to -1 makes the destructor's later call do nothing.
    void End(int signal) {
        if (pid_ <= 0)
            return;
        ::kill(pid_, signal);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool claimed_ = false;
};

class InstanceClaim : public testing::Test {
protected:
    void SetUp() override { ::setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1); }
    TempDir dir_;
};

TEST_F(InstanceClaim, FirstClaimantWinsUntilItEndsHoweverItEnds) {
    Claimant first("TOLVANE_FULLSCREEN");
    ASSERT_TRUE(first.Claimed());
    // The temporary claimant lives until the end of this statement and is then killed, so it
    // cannot affect the next claim.
    EXPECT_FALSE(Claimant("TOLVANE_FULLSCREEN").Claimed());

    first.End(SIGKILL); // an abnormal end still releases the name
    Claimant next("TOLVANE_FULLSCREEN");
    EXPECT_TRUE(next.Claimed());
    next.End(SIGTERM);
    EXPECT_TRUE(Claimant("TOLVANE_FULLSCREEN").Claimed());
}

TEST_F(InstanceClaim, TheTwoNamesAreIndependent) {
    Claimant slideshow("TOLVANE_FULLSCREEN");
    Claimant dialog("TOLVANE_CONFIG");
    EXPECT_TRUE(slideshow.Claimed());
    EXPECT_TRUE(dialog.Claimed());
    EXPECT_FALSE(Claimant("TOLVANE_CONFIG").Claimed());
}

TEST_F(InstanceClaim, AnUnusableLockDirectoryCountsAsSuccess) {
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "missing").c_str(), 1);
    Claimant first("TOLVANE_CONFIG");
    EXPECT_TRUE(first.Claimed());
    // Both claims succeed while first is still running: without a usable folder the names exclude
    // nobody.
    EXPECT_TRUE(Claimant("TOLVANE_CONFIG").Claimed());
}

// Runs `body` in a child with a /tmp of its own (a private tmpfs in a mount namespace of its own),
// so the real /tmp/quillmere-<uid> can be taken by another user without touching the machine's.
// Returns the child's exit status; 77 when no such /tmp can be had here.
template <class Body> int WithPrivateTmp(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0)
            ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// Runs `body` as nobody, in a child; true when it returned true.
template <class Body> bool AsNobody(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(99);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Without XDG_RUNTIME_DIR, another user who makes /tmp/quillmere-<uid> first (or a link there)
// switches nothing off: the guard moves to a folder of the user's own, found alike by each process.
TEST(InstanceClaimFallback, AFolderAnotherUserMadeIsRefusedAndTheGuardStillHolds) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's folder and a private /tmp need root";
    const std::string shared = "/tmp/quillmere-" + std::to_string(::getuid());
    struct Case {
        const char* what;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"another user's private folder",
         [&] { return AsNobody([&] { return ::mkdir(shared.c_str(), 0700) == 0; }); }},
        {"another user's folder open to all",
         [&] {
             return AsNobody([&] {
                 return ::mkdir(shared.c_str(), 0777) == 0 && ::chmod(shared.c_str(), 0777) == 0;
             });
         }},
        {"another user's link to a folder of ours",
         [&] {
             return ::mkdir("/tmp/ours", 0700) == 0 &&
                    AsNobody([&] { return ::symlink("/tmp/ours", shared.c_str()) == 0; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = WithPrivateTmp([&] {
            ::unsetenv("XDG_RUNTIME_DIR");
            ::unsetenv("XDG_CACHE_HOME");
            if (::mkdir("/tmp/home", 0700) != 0 || !c.plant())
                return 90;
            ::setenv("HOME", "/tmp/home", 1);
            int faults = 0;
            Claimant first("TOLVANE_FULLSCREEN");
            if (!first.Claimed())
                faults |= 1;
            if (Claimant("TOLVANE_FULLSCREEN").Claimed())
                faults |= 2; // the guard was off: a second one ran
            const std::string folder = InstanceClaimFolder();
            struct stat info {};
            if (folder.rfind("/tmp/home/.cache/quillmere/run-", 0) != 0 ||
                ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
                info.st_uid != ::getuid() || (info.st_mode & 07777) != 0700)
                faults |= 4;
            return faults;
        });
        if (status == 77)
            GTEST_SKIP() << "no private /tmp can be mounted here";
        EXPECT_EQ(status & 1, 0) << "the first claim failed";
        EXPECT_EQ(status & 2, 0) << "a second claimant won: the guard was switched off";
        EXPECT_EQ(status & 4, 0) << "the guard is not in a private folder under the home";
        EXPECT_LT(status, 8) << "status " << status;
    }
}

} // namespace
