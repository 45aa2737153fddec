/*
 * Checks whole-file reading and atomic replacement on a real file system, with a temporary
 * directory for each test. Most tests write a file, set up a condition such as permission bits, a
 * size limit or a pipe, and read the outcome back. Conditions that would change the test process
 * itself, a lowered limit or another user, are set in a forked child that reports through its exit
 * status.
 */
#include "toolkit/FileIO.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A failed assertion here leaves only this helper; the calling test records the failure and goes
// on.
void WriteRaw(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
}

// Runs `body` in a child process as an ordinary user (root may write anything, so permission
// rules only show without it) and returns the child's exit status.
template <class Body> int AsOrdinaryUser(const std::filesystem::path& folder, Body body) {
    // The child leaves through _exit, so neither the remaining tests nor inherited exit handlers
    // run in it.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            // The order matters: the folder is handed over and the group changed while still root,
            // because after setuid both would be refused.
            if (::chown(folder.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 ||
                ::setuid(nobody) != 0)
                ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 98 means the child did not exit normally, and 99 that the user switch failed; both stand
    // apart from the 0, 1 and 97 the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(ReadWholeFile, ReadsEveryByteOrNothing) {
    TempDir dir;
    Bytes big(200000);
    // Truncated to 8 bits the values run 0, 7, ... 252, 3, so neighbouring bytes differ and a
    // shifted byte shows.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    WriteRaw(dir / "big", big);
    EXPECT_EQ(ReadWholeFile(dir / "big"), big);
    // An empty file must give a value with no bytes, distinct from the missing value of a failed
    // read.
    WriteRaw(dir / "empty", {});
    EXPECT_EQ(ReadWholeFile(dir / "empty"), Bytes{});
    EXPECT_FALSE(ReadWholeFile(dir / "missing").has_value());
    EXPECT_FALSE(ReadWholeFile(dir.path().string()).has_value()); // a directory
}

TEST(WriteFileAtomically, ReplacesAndKeepsPermissionBits) {
    TempDir dir;
    const std::string path = dir / "file";
    WriteRaw(path, {1, 2, 3});
    // A new file usually gets 0644, so finding 0640 afterwards shows that the bits came from the
    // old file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteRaw(path, {9});
    EXPECT_EQ(ReadWholeFile(path), (Bytes{9}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(WriteFileAtomically, FailsWithoutTouchingAnythingWhereItCannotWrite) {
    TempDir dir;
    // The missing parent folder must not be created either, hence the check for an empty
    // directory.
    EXPECT_FALSE(WriteFileAtomically(dir / "no-such-dir/file", Bytes{1}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(WriteFileAtomically, AWriteThatFailsPartWayLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir / "file";
    const Bytes old = {1, 2, 3, 4};
    WriteRaw(path, old);

    // A child whose file size limit stops the write part way, as a full disk would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default the signal for exceeding the limit kills the process; ignored, it lets the
        // write return an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // 1000 bytes is below the 5000 written but above the old file's 4.
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The exit status is inverted: 0 means the write reported its failure, as the test wants.
        const bool written = WriteFileAtomically(path, Bytes(5000, 0xAB));
        ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
    EXPECT_EQ(ReadWholeFile(path), old);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u) << "the temporary file was left behind";
}

TEST(WriteFileAtomically, LeavesAReadOnlyFileAlone) {
    TempDir dir;
    const std::string path = dir / "file";
    WriteRaw(path, {1, 2});
    // The child may still create files in the folder, so only the file's own mode can be the
    // reason for refusing.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const int status = AsOrdinaryUser(dir.path(), [&] {
        return WriteFileAtomically(path, Bytes{9, 9, 9}) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "a read-only file was written";
    EXPECT_EQ(ReadWholeFile(path), (Bytes{1, 2}));
}

TEST(WriteFileAtomically, RewritesAWritableFileInAFolderItCannotWriteInto) {
    TempDir dir;
    const std::string path = dir / "file";
    WriteRaw(path, {1, 2});
    // Open to everyone, because under root the file stays root's while the child writes as another
    // user.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const int status = AsOrdinaryUser(dir.path(), [&] {
        // The child owns the folder and so may change its mode. With 0555 no temporary file can be
        // created beside the target, which leaves writing into the existing file.
        if (::chmod(std::filesystem::path(path).parent_path().c_str(), 0555) != 0)
            return 97;
        return WriteFileAtomically(path, Bytes{7, 7, 7}) ? 0 : 1;
    });
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWholeFile(path), (Bytes{7, 7, 7}));
}

TEST(ReadWholeFile, RefusesAPipeWithoutWaitingForAWriter) {
    TempDir dir;
    const std::string path = dir / "pipe";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // A blocking open of a pipe for reading waits for a writer, so a regression would hang here
    // rather than fail.
    EXPECT_FALSE(ReadWholeFile(path).has_value());
    EXPECT_TRUE(PathExists(path));
    EXPECT_FALSE(PathExists(dir / "missing"));
}

} // namespace
