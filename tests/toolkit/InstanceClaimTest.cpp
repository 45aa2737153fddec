/*
 * Tests a claim on a name that one process at a time can hold. Since a claim lasts as long as its
 * process, each claimant is a forked child that claims, sends one byte back and sleeps until it is
 * killed. Each test points XDG_RUNTIME_DIR at its own temporary folder before forking, so the
 * children inherit it.
 */
#include "toolkit/InstanceClaim.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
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

} // namespace
