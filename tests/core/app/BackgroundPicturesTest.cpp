/*
 * Checks how BackgroundPictures reads photo paths from qryPhotoList. The fixture connects both
 * data modules to a temporary folder, and addPhotos appends numbered rows through qryAllPhotos.
 * Each test then builds a BackgroundPictures with a random-number function it controls, calls
 * Load, and inspects the count, the starting position and what Advance returns.
 */
#include "app/BackgroundPictures.h"
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

struct PhotoFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    PhotoFixture() { AddCoreDatasets(dm); }
    void SetUp() override { dm.ConnectStores(folder.paths(), folder.settings()); }
    // Paths are padded to four digits so that ordering by path text matches number order: p0010
    // sorts after p0009, not straight after p0001.
    void addPhotos(int n) {
        Dataset& q = dm.ds(Qry::qryAllPhotos);
        q.close();
        q.open();
        for (int i = 1; i <= n; ++i) {
            q.append();
            q.setValue(Fld::Path,
                       QStringLiteral("/photos/p%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            q.post();
        }
        q.close();
    }
};

// Of 503 rows only 498 are kept, p0001 through p0498, and Load leaves the query closed afterwards.
TEST_F(PhotoFixture, AtMost498PathsTheFirstByPath) {
    addPhotos(503);
    BackgroundPictures pics([](int) { return 0; });
    pics.Load(dm.ds(Qry::qryPhotoList));
    ASSERT_EQ(pics.count(), 498);
    EXPECT_EQ(pics.paths().first(), QStringLiteral("/photos/p0001.jpg"));
    EXPECT_EQ(pics.paths().last(), QStringLiteral("/photos/p0498.jpg"));
    EXPECT_FALSE(dm.ds(Qry::qryPhotoList).isOpen());
}

TEST_F(PhotoFixture, RandomStartZeroCountsAsOneAndTheTimerWraps) {
    addPhotos(3);
    struct Case {
        int pick;
        int start;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        int seenN = -1;
        BackgroundPictures pics([&](int n) {
            seenN = n;
            return c.pick;
        });
        pics.Load(dm.ds(Qry::qryPhotoList));
        EXPECT_EQ(seenN, 3); // a number from 0 to n is asked for
        EXPECT_EQ(pics.current(), c.start);
    }
    // A pick of 3 starts on the last of three photos, so Advance wraps round to the first and then
    // moves to the second.
    BackgroundPictures pics([](int) { return 3; });
    pics.Load(dm.ds(Qry::qryPhotoList));
    EXPECT_EQ(pics.Advance(), QStringLiteral("/photos/p0001.jpg"));
    EXPECT_EQ(pics.Advance(), QStringLiteral("/photos/p0002.jpg"));
}

TEST_F(PhotoFixture, NoPhotographsKeepTryingTheFirstQuietly) {
    BackgroundPictures pics;
    pics.Load(dm.ds(Qry::qryPhotoList));
    EXPECT_EQ(pics.count(), 0);
    EXPECT_EQ(pics.current(), 1);
    EXPECT_TRUE(pics.currentPath().isEmpty());
    EXPECT_TRUE(pics.Advance().isEmpty());
    EXPECT_EQ(pics.current(), 1);
}
} // namespace
