/*
 * Checks when a lease owns the single process-wide image store and when it only borrows it. The
 * tests put the global ImageLibrary into a known state, take a lease, and read the global again to
 * see what the lease did. UseLoadedOrLoad leaves a loaded store in place, Load replaces it, and
 * Adopt puts in a new store unless the lease is borrowing. The fixture frees the global after each
 * test, so none inherits another's store.
 */
#include "data/LibraryLease.h"

#include "data/ImageLibrary.h"
#include "toolkit/ToolkitError.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// A store of `count` empty entries, standing for a library that some window loaded.
void LoadStoreOf(std::size_t count) {
    InstallImageLibrary(std::vector<JpegImage>(count));
}

class LibraryLeaseTest : public ::testing::Test {
protected:
    void TearDown() override { FreeImageLibrary(); }
};

TEST_F(LibraryLeaseTest, BorrowsALoadedStoreAndNeverFreesIt) {
    LoadStoreOf(3);
    bool loaded = false;
    {
        LibraryLease lease(LibraryLease::Take::UseLoadedOrLoad, [&] { loaded = true; });
        EXPECT_FALSE(lease.Owns());
        // On a borrowed store Release must do nothing, and neither may the destructor at the end
        // of this block.
        lease.Release();
    }
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(ImageLibrary.IsLoaded());
    EXPECT_EQ(ImageLibrary.imageCount, 3);
}

// Both ways of taking: what is loaded afterwards, and that the lease frees it exactly once.
TEST_F(LibraryLeaseTest, LoadsWhenAskedOrWhenNoneIsLoadedAndFreesOnce) {
    struct Case {
        LibraryLease::Take take;
        bool loadedBefore;
    };
    for (const Case c :
         {Case{LibraryLease::Take::UseLoadedOrLoad, false}, Case{LibraryLease::Take::Load, false},
          Case{LibraryLease::Take::Load, true}}) {
        // Names the failing case by a number: the value of the take doubled, plus 1 when a store
        // was loaded before.
        SCOPED_TRACE(static_cast<int>(c.take) * 2 + (c.loadedBefore ? 1 : 0));
        if (c.loadedBefore)
            LoadStoreOf(1);
        {
            LibraryLease lease(c.take, [] { LoadStoreOf(2); });
            EXPECT_TRUE(lease.Owns());
            // The loader makes 2 entries, so this also shows that an earlier store of 1 was
            // replaced.
            EXPECT_EQ(ImageLibrary.imageCount, 2);
            lease.Release();
            EXPECT_FALSE(lease.Owns());
            EXPECT_FALSE(ImageLibrary.IsLoaded());
            // Another window's store, loaded after this lease gave its own back, stays.
            LoadStoreOf(4);
            lease.Release();
            EXPECT_EQ(ImageLibrary.imageCount, 4);
        }
        EXPECT_EQ(ImageLibrary.imageCount, 4);
        // No lease owns the store of 4, so it is freed by hand; the next case may have to start
        // with none.
        FreeImageLibrary();
    }
}

TEST_F(LibraryLeaseTest, FreesAtItsEndWhenNotReleased) {
    {
        LibraryLease lease(LibraryLease::Take::Load, [] { LoadStoreOf(2); });
    }
    EXPECT_FALSE(ImageLibrary.IsLoaded());
}

TEST_F(LibraryLeaseTest, ALoadThatFailsLeavesNothingToFree) {
    EXPECT_THROW(LibraryLease(LibraryLease::Take::Load,
                              [] { throw ToolkitError("The image library cannot be read"); }),
                 ToolkitError);
    // The exception leaves the constructor, so the destructor of the lease does not run and could
    // not tidy up.
    EXPECT_FALSE(ImageLibrary.IsLoaded());
}

TEST_F(LibraryLeaseTest, AdoptsInPlaceOfItsOwnStoreAndOwnsTheNewOne) {
    LibraryLease lease(LibraryLease::Take::Load, [] { LoadStoreOf(2); });
    EXPECT_TRUE(lease.Adopt(std::vector<JpegImage>(5)));
    EXPECT_TRUE(lease.Owns());
    ASSERT_TRUE(ImageLibrary.IsLoaded());
    EXPECT_EQ(ImageLibrary.imageCount, 5);
    EXPECT_EQ(ImageLibrary.images->size(), 5u);
    lease.Release();
    EXPECT_FALSE(ImageLibrary.IsLoaded());

    // After giving its store back, an adopted library is the lease's again, freed at its end.
    EXPECT_TRUE(lease.Adopt(std::vector<JpegImage>(1)));
    EXPECT_TRUE(lease.Owns());
    EXPECT_EQ(ImageLibrary.imageCount, 1);
}

TEST_F(LibraryLeaseTest, LeavesABorrowedStoreAloneOnAdopt) {
    LoadStoreOf(3);
    LibraryLease lease(LibraryLease::Take::UseLoadedOrLoad);
    EXPECT_FALSE(lease.Adopt(std::vector<JpegImage>(5)));
    EXPECT_FALSE(lease.Owns());
    EXPECT_EQ(ImageLibrary.imageCount, 3);
}

} // namespace
