// The show options' file: read by every show, so nothing in it may stop one.
#include "data/ShowOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace quillmere;
namespace fs = std::filesystem;

namespace {

class ShowOptionsFile : public testing::Test {
protected:
    // Points XDG_CONFIG_HOME at a fresh folder, so the tests neither read nor change the user's
    // own options. The process number in the name keeps test processes running side by side apart.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("show-options-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path File() const { return folder / "quillmere" / "show.conf"; }
    void Put(const std::string& text) const {
        fs::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << text;
    }

    fs::path folder;
};

TEST_F(ShowOptionsFile, LivesInItsOwnFileUnderTheConfigurationFolder) {
    EXPECT_EQ(ShowOptionsPath(), (folder / "quillmere" / "show.conf").string());
}

TEST_F(ShowOptionsFile, WhatIsSavedIsReadBackAndTheFolderIsMade) {
    const ShowOptions options{true, 750, true, false, true};
    ASSERT_TRUE(WriteShowOptions(options));
    EXPECT_EQ(ReadShowOptions(), options);
}

TEST_F(ShowOptionsFile, NothingThereIsThePlainShow) {
    EXPECT_EQ(ReadShowOptions(), ShowOptions{});
}

TEST_F(ShowOptionsFile, AHugeFileIsNotReadAtAll) {
    std::string text = "fade-ms=500\n";
    // The file begins with a valid line and is one byte longer than the limit, so a reader that
    // took only its start would return 500.
    text.resize(LargestShowOptionsFile + 1, '\n');
    Put(text);
    EXPECT_EQ(ReadShowOptions(), ShowOptions{});
    // The same line in a small file is read, so it was the size that made the difference.
    Put("fade-ms=500\n");
    EXPECT_EQ(ReadShowOptions().fadeMs, 500);
}

TEST_F(ShowOptionsFile, AnUnreadableOrNonRegularFileIsThePlainShow) {
    fs::create_directories(File()); // a folder where the file should be
    EXPECT_EQ(ReadShowOptions(), ShowOptions{});
    fs::remove(File());
    // Opening a FIFO for reading normally blocks until a writer opens it too, which would hang a
    // show at its start.
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); // must not wait for a writer
    EXPECT_EQ(ReadShowOptions(), ShowOptions{});
    fs::remove(File());
    if (::geteuid() != 0) { // root reads anything
        Put("lock=true\n");
        fs::permissions(File(), fs::perms::none);
        EXPECT_EQ(ReadShowOptions(), ShowOptions{});
    }
}

} // namespace
