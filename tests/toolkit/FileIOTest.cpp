/*
 * Checks reading, replacing and probing files against the real file system, with the file tests
 * working in temporary folders of their own. Conditions that would spoil the test process, such as
 * another user id, a file size limit, a private mount or a kill, are set up in a forked child.
 * Where the child has a verdict, it hands it back as an exit status, because a gtest failure
 * recorded in the child would be lost with it. WriteFileAtomically answers with a bool, while
 * TryWriteFileAtomically gives 0 or an error code, which the tests use where the reason matters.
 */
#include "toolkit/files/FileIO.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sched.h>
#include <set>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Setup goes through the function under test, so new files get its default mode and tests that
// need another one call chmod afterwards. ASSERT_TRUE needs a void function, and its failure
// leaves only this helper, not the calling test.
void WriteRaw(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
}

// Runs `body` in a child process as an ordinary user (root may write anything, so permission
// rules only show without it) and returns the child's exit status.
template <class Body> int AsOrdinaryUser(const std::filesystem::path& folder, Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            // The folder is handed over while the process is still root, and the group is changed
            // before the user, since after setuid it would no longer have the right to do either.
            if (::chown(folder.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 ||
                ::setuid(nobody) != 0)
                ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 98 stands for a child that did not exit normally and 99 for a failed change of user; a body
    // should return other codes to stay distinguishable.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(ReadWholeFile, ReadsEveryByteOrNothing) {
    TempDir dir;
    Bytes big(200000);
    // Cut to a byte, i * 7 runs through all 256 values before it repeats (i = 37 gives 259, stored
    // as 3), so a shifted or repeated stretch shows unless it is a multiple of 256 long.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    WriteRaw(dir / "big", big);
    EXPECT_EQ(ReadWholeFile(dir / "big"), big);
    WriteRaw(dir / "empty", {});
    // An empty file yields a value holding no bytes, whereas a missing one yields no value at all.
    EXPECT_EQ(ReadWholeFile(dir / "empty"), Bytes{});
    EXPECT_FALSE(ReadWholeFile(dir / "missing").has_value());
    EXPECT_FALSE(ReadWholeFile(dir.path().string()).has_value()); // a directory
}

TEST(WriteFileAtomically, ReplacesAndKeepsPermissionBits) {
    TempDir dir;
    const std::string path = dir / "file";
    WriteRaw(path, {1, 2, 3});
    // Under the usual umask of 022 a new file would get 0644, so finding 0640 afterwards shows
    // that the mode was carried over from the old file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteRaw(path, {9});
    EXPECT_EQ(ReadWholeFile(path), (Bytes{9}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(WriteFileAtomically, FailsWithoutTouchingAnythingWhereItCannotWrite) {
    TempDir dir;
    // The parent folder is missing and must not be created on the way, which the emptiness check
    // below confirms.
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
        // By default SIGXFSZ kills the process. Ignored, it lets the write fail with EFBIG, so the
        // function returns and can clean up.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit lies between the 4 old bytes and the 5000 new ones: the first 1000 bytes can
        // be written and the rest are refused.
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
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
    // The folder stays writable for the child, so the system would allow a rename over the file.
    // The refusal has to come from the file's own mode.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const int status = AsOrdinaryUser(dir.path(), [&] {
        return WriteFileAtomically(path, Bytes{9, 9, 9}) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "a read-only file was written";
    EXPECT_EQ(ReadWholeFile(path), (Bytes{1, 2}));
}

TEST(WriteFileAtomically, KeepsAWritableFileInAFolderItCannotWriteInto) {
    TempDir dir;
    const std::string path = dir / "file";
    WriteRaw(path, {1, 2});
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const int status = AsOrdinaryUser(dir.path(), [&] {
        // The child may do this because it owns the folder by now. The file itself stays writable,
        // so a fallback that wrote it in place would succeed and be caught here.
        if (::chmod(std::filesystem::path(path).parent_path().c_str(), 0555) != 0)
            return 97;
        return TryWriteFileAtomically(path, Bytes{7, 7, 7}) == EACCES ? 0 : 1;
    });
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(status, 0) << "the write did not fail with EACCES";
    EXPECT_EQ(ReadWholeFile(path), (Bytes{1, 2}));
}

// Runs `body` in a child process with a private mount of a tiny tmpfs at `folder` (`options` as
// mount(8) takes them), and returns the child's exit status; 77 when no such mount can be made
// here (no privilege for mount namespaces).
template <class Body>
int OnATinyFileSystem(const std::filesystem::path& folder, const char* options, Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool root = ::geteuid() == 0;
        // Root needs only a mount namespace; an ordinary user also needs a user namespace, which
        // grants the right to mount inside it. Making "/" private keeps the tmpfs from spreading
        // to the parent's namespace. The mount ends with the child, so everything about its files
        // must be checked inside the body.
        if (::unshare(root ? CLONE_NEWNS : (CLONE_NEWUSER | CLONE_NEWNS)) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0)
            ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

struct FullFileSystemCase {
    const char* name;
    const char* options;
    std::size_t fillerSize; // bytes written into a second file before the save; 0: none
};

class FullFileSystem : public testing::TestWithParam<FullFileSystemCase> {};

// A file system that runs out of inodes or of space: the save that cannot make or fill its
// temporary file leaves the old file whole and says why. Before, the file was truncated and
// rewritten in place, and a kill or a full disk in between left it empty.
TEST_P(FullFileSystem, LeavesTheOldFileWholeAndReportsNoSpace) {
    TempDir dir;
    const std::string path = dir / "settings";
    // Both sizes are below 4096, so with 4 KiB pages each content takes one page, and a save needs
    // one page more while the old file still exists.
    const Bytes old(600, 0x11);
    const Bytes newer(3000, 0x22);
    const int status = OnATinyFileSystem(dir.path(), GetParam().options, [&] {
        if (TryWriteFileAtomically(path, old) != 0)
            return 90;
        if (GetParam().fillerSize > 0) {
            // Another process takes the space that is left.
            const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const Bytes filler(GetParam().fillerSize, 0x33);
            // Writes until the file system refuses. A short write still counts as progress, so the
            // loop goes on until no byte fits; a failed open skips it.
            while (fd >= 0 && ::write(fd, filler.data(), filler.size()) > 0) {
            }
            ::close(fd);
        } else {
            // Every inode but the one of the settings file is taken.
            for (int i = 0; i < 1000; ++i) {
                // With nr_inodes=8 the open fails long before 1000 files. Closing a file does not
                // free its inode, since its name stays in the folder.
                const int fd =
                    ::open((dir / ("f" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT, 0600);
                if (fd < 0)
                    break;
                ::close(fd);
            }
        }
        // The temporary file needs an inode and a page of its own, and the system reports ENOSPC
        // when either has run out.
        const int error = TryWriteFileAtomically(path, newer);
        if (error != ENOSPC)
            return 91;
        return ReadWholeFile(path) == old ? 0 : 92;
    });
    // The skip is declared in the parent, because one declared in the child would never reach the
    // test's result.
    if (status == 77)
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    EXPECT_NE(status, 90) << "the first write failed";
    EXPECT_NE(status, 91) << "the save did not fail with ENOSPC";
    EXPECT_EQ(status, 0) << "the old file was not kept whole";
}

// A filler size of 0 selects the branch that uses up inodes. In the other case 64k makes 16 pages
// of 4 KiB, and the filler takes what the old file leaves in steps of 1 << 12 = 4096 bytes. The
// last argument names the tests after the cases.
INSTANTIATE_TEST_SUITE_P(
    Causes, FullFileSystem,
    testing::Values(FullFileSystemCase{"NoFreeInodes", "size=1m,nr_inodes=8", 0},
                    FullFileSystemCase{"NoFreeSpace", "size=64k,nr_inodes=100", 1 << 12}),
    [](const testing::TestParamInfo<FullFileSystemCase>& param) { return param.param.name; });

TEST(SystemErrorText, IsTheSystemsWordsForTheError) {
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(SystemErrorText(ENOSPC), "No space left on device");
}

// Bare names in a sorted set make two listings comparable whatever order the directory returns
// them in.
std::set<std::string> Listing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// lstat describes a link itself, not its target. 0 means that nothing is there, since an existing
// entry has type bits set.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

TEST(WriteFileAtomically, WritesThroughSymbolicLinksAndKeepsThem) {
    struct Case {
        const char* what;
        // The order counts: the last pair must point at the real file, because the test takes its
        // target from there. For the chain of two that is "sub/real".
        std::vector<std::pair<std::string, std::string>> links; // name -> what it points at
    };
    const Case cases[] = {
        {"relative link", {{"settings", "real"}}},
        {"link into a subfolder", {{"settings", "sub/real"}}},
        {"chain of two", {{"settings", "middle"}, {"middle", "sub/real"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::filesystem::create_directory(dir.path() / "sub");
        const std::string target = dir / (c.links.back().second);
        WriteRaw(target, {1, 2, 3});
        // 0604 is an unlikely default, so it shows that the target's mode was kept.
        ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
        for (const auto& [name, pointee] : c.links)
            std::filesystem::create_symlink(pointee, dir.path() / name);

        EXPECT_TRUE(WriteFileAtomically(dir / "settings", Bytes{7, 8}));
        EXPECT_EQ(ReadWholeFile(target), (Bytes{7, 8}));
        EXPECT_EQ(ModeOf(target) & 07777, 0604u);
        // A rename onto the link's own name would have turned it into a regular file, so each link
        // is checked for its kind and its pointee.
        for (const auto& [name, pointee] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / name)) << name;
            EXPECT_EQ(std::filesystem::read_symlink(dir.path() / name), pointee);
        }
    }
}

// Makes a symbolic link at `at` pointing to `pointee` as user `owner` (a process of that user, as
// another user would plant it; root is not asked to forge an owner).
bool LinkAs(uid_t owner, const std::string& pointee, const std::string& at) {
    // A link belongs to the user whose process makes it, hence the child that changes identity
    // first, group before user. A failed change and a failed symlink both come back as false.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() != owner && (::setgid(owner) != 0 || ::setuid(owner) != 0))
            ::_exit(99);
        ::_exit(::symlink(pointee.c_str(), at.c_str()) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WriteFileAtomically, FollowsALinkOnlyWhereTheProtectedSymlinksRuleWould) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link as another user needs root";
    constexpr uid_t me = 0;
    constexpr uid_t other = 65534; // nobody
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    // A link is refused only if its folder is both sticky and writable for all, and its owner is
    // neither the writing user nor the folder's owner. The first case meets all of this, and each
    // of the others breaks one condition.
    const Case cases[] = {
        {"another user's link in a sticky folder all may write into", 01777, me, other, false},
        {"another user's link in the sticky folder of that user", 01777, other, other, true},
        {"our own link in a sticky folder all may write into", 01777, other, me, true},
        {"another user's link in a folder all may write into, not sticky", 0777, me, other, true},
        {"another user's link in a sticky folder of a group", 01770, me, other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // The other user has to pass through this folder to plant the link in "shared", so it must
        // be open to all for entering.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        // The victim: a file of ours in a folder only we may enter.
        const std::filesystem::path vault = dir.path() / "vault";
        std::filesystem::create_directory(vault);
        ASSERT_EQ(::chmod(vault.c_str(), 0700), 0);
        const std::string victim = (vault / "secret").string();
        WriteRaw(victim, {1, 2, 3});
        ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
        const std::filesystem::path shared = dir.path() / "shared";
        std::filesystem::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, other), 0); // their group may write
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string link = (shared / "out.cfl").string();
        ASSERT_TRUE(LinkAs(c.linkOwner, victim, link));
        // Our own link to theirs: each hop is judged, not only the first.
        const std::string ours = dir / "mine";
        std::filesystem::create_symlink(link, ours);

        // The second name starts in a folder that is not sticky, so its first hop is allowed and
        // the verdict rests on the second hop, inside "shared".
        for (const std::string& name : {link, ours}) {
            SCOPED_TRACE(name);
            const auto before = Listing(shared);
            const int result = TryWriteFileAtomically(name, Bytes{9});
            if (c.followed) {
                EXPECT_EQ(result, 0);
                EXPECT_EQ(ReadWholeFile(victim), (Bytes{9}));
                // Puts the old content back so that the round for the second name can see a change
                // again.
                WriteRaw(victim, {1, 2, 3});
            } else {
                EXPECT_EQ(result, UntrustedLinkError);
                EXPECT_NE(SystemErrorText(result).find("symbolic link"), std::string::npos);
                EXPECT_EQ(ReadWholeFile(victim), (Bytes{1, 2, 3}));
                // An unchanged listing shows that the refusal left no temporary file beside the
                // link.
                EXPECT_EQ(Listing(shared), before);
            }
            EXPECT_TRUE(std::filesystem::is_symlink(link));
        }
    }
}

TEST(WriteFileAtomically, ADanglingLinkGetsItsTargetCreated) {
    TempDir dir;
    // The umask belongs to the whole process, so it is put back right after the write. With 027
    // the new target gets 0644 & ~027 = 0640.
    const mode_t oldMask = ::umask(027);
    std::filesystem::create_symlink("new-target", dir.path() / "settings");
    EXPECT_TRUE(WriteFileAtomically(dir / "settings", Bytes{5}));
    ::umask(oldMask);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "settings"));
    EXPECT_EQ(ReadWholeFile(dir / "new-target"), (Bytes{5}));
    EXPECT_EQ(ModeOf(dir / "new-target"), S_IFREG | 0640u);

    // A link into a folder that does not exist, and a loop: nothing is made anywhere.
    std::filesystem::create_symlink("gone/file", dir.path() / "nowhere");
    // This link points to itself, so following it never reaches a file.
    std::filesystem::create_symlink("loop", dir.path() / "loop");
    const auto before = Listing(dir.path());
    EXPECT_FALSE(WriteFileAtomically(dir / "nowhere", Bytes{5}));
    EXPECT_FALSE(WriteFileAtomically(dir / "loop", Bytes{5}));
    EXPECT_EQ(Listing(dir.path()), before);
}

TEST(WriteFileAtomically, ANewFileGetsTheDefaultModeLessTheUmask) {
    // The masks give 0644, 0600 and 0644. The last one tells a base of 0644 from one of 0666,
    // which would give 0664.
    for (const mode_t mask : {022u, 077u, 002u}) {
        SCOPED_TRACE(mask);
        TempDir dir;
        const mode_t oldMask = ::umask(mask);
        const bool written = WriteFileAtomically(dir / "file", Bytes{1});
        ::umask(oldMask);
        EXPECT_TRUE(written);
        EXPECT_EQ(ModeOf(dir / "file"), S_IFREG | (0644u & ~mask));
    }
}

TEST(WriteFileAtomically, WritesNothingWhereTheNameIsNoRegularFile) {
    TempDir dir;
    // Opening a pipe for writing normally waits for a reader, and there is none here, so a write
    // that tried it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_symlink("/dev/urandom", dir.path() / "to-device");
    std::filesystem::create_symlink("pipe", dir.path() / "to-pipe");
    for (const char* name : {"pipe", "folder", "to-device", "to-pipe"}) {
        SCOPED_TRACE(name);
        const auto before = Listing(dir.path());
        EXPECT_FALSE(WriteFileAtomically(dir / name, Bytes{1, 2, 3}));
        EXPECT_EQ(Listing(dir.path()), before);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "to-device"));
    // Root could have renamed a file over the device's name, so the type is checked to be a
    // character device still.
    EXPECT_EQ(ModeOf("/dev/urandom") & S_IFMT, S_IFCHR);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
}

TEST(WriteFileAtomically, RemovesOnlyItsOwnStaleTemporaries) {
    TempDir dir;
    const std::string path = dir / "settings.cfx";
    WriteRaw(path, {1});
    // Stale names consist of the target's full name, ".saving-" and exactly six letters or digits.
    // Each entry in the next list but the last breaks one part of that pattern.
    const std::vector<std::string> stale = {"settings.cfx.saving-Ab3xZ9",
                                            "settings.cfx.saving-000000"};
    const std::vector<std::string> others = {
        "settings.cfx.backup",         // a user's copy
        "settings.cfx.Ab3xZ9",         // not our kind of name
        "settings.cfx.saving-Ab3xZ",   // too short
        "settings.cfx.saving-Ab3xZ9x", // too long
        "settings.cfx.saving-Ab3-Z9",  // not letters and digits
        "other.cfx.saving-Ab3xZ9",     // another file's
        "settings.cfx.saving-inuse1",  // held by a save that still runs
    };
    for (const auto& name : stale)
        WriteRaw(dir / name, {0});
    for (const auto& name : others)
        WriteRaw(dir / name, {0});
    // The lock belongs to this open description, so an attempt through another open of the file
    // finds it taken, even within the same process. It must stay open until the save is done.
    const int held = ::open((dir / "settings.cfx.saving-inuse1").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_TRUE(WriteFileAtomically(path, Bytes{2}));
    ::close(held);
    // Only the two stale names are missing from the expected set; the locked one counts among the
    // survivors.
    std::set<std::string> expected(others.begin(), others.end());
    expected.insert("settings.cfx");
    EXPECT_EQ(Listing(dir.path()), expected);
    EXPECT_EQ(ReadWholeFile(path), (Bytes{2}));
}

// Kills a process that saves over and over, at random moments: every kill leaves the old or the
// new file whole, temporaries never pile up, and the next save leaves nothing behind.
TEST(WriteFileAtomically, KillsAtRandomMomentsLeaveAWholeFileAndNoLitter) {
    TempDir dir;
    const std::string path = dir / "settings";
    const Bytes small(72, 'a');
    const Bytes large(20000, 'b');
    WriteRaw(path, small);
    // The fixed seed repeats the sequence of delays, though scheduling still varies the point at
    // which each kill lands.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    constexpr int kKills = 300;
    int leftAtKill = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the parent's part of the
            // test; only the signal ends it.
            for (int i = 0;; ++i)
                (void)WriteFileAtomically(path, i % 2 ? large : small);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child has been reaped no save is under way, so the content and the listing
        // below cannot change while they are read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const auto content = ReadWholeFile(path);
        // The two contents differ in length and in every byte, so a cut or mixed file equals
        // neither.
        ASSERT_TRUE(content == small || content == large) << "torn after kill " << kill;
        const std::size_t files = Listing(dir.path()).size();
        // The two files allowed are the settings and one temporary. A second temporary would mean
        // that later saves do not clear away what earlier kills left.
        ASSERT_LE(files, 2u) << "temporaries pile up after kill " << kill;
        leftAtKill += files == 2;
    }
    // The number is only recorded, because how many kills land in the middle of a save depends on
    // timing.
    RecordProperty("KillsLeavingATemporaryUntilTheNextSave", leftAtKill);
    // This save runs undisturbed and has to remove whatever the last kill left.
    WriteRaw(path, small);
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"settings"});
}

TEST(ReadWholeFile, RefusesAPipeWithoutWaitingForAWriter) {
    TempDir dir;
    const std::string path = dir / "pipe";
    // A plain open for reading would block until a writer came, so a wrong implementation would
    // hang here rather than fail.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(ReadWholeFile(path).has_value());
    // Shows that the pipe was refused for its kind and not because it could not be found.
    EXPECT_TRUE(PathExists(path));
    EXPECT_FALSE(PathExists(dir / "missing"));
}

} // namespace
