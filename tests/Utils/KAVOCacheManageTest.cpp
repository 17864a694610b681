/*
 * Checks that clearing the cache removes one owner's list rows and leaves all others. Set-up
 * stores rows for the owners "A", "B" and the empty string; a test then chooses the stored user,
 * clears, and compares the Counts of each owner. The rows go in saves that run on after clearCache
 * returns, so clearFor has to run the main loop until they are gone before anything is compared.
 */
#include "Models/Records/CacheInfoRecord.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "Models/Records/StoreModel.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Utils/KAVOCacheManage.h"
#include "support/StoreFixture.h"

namespace {

// Cached rows per owner: resources, videos, tests.
struct Counts {
    size_t data, movies, exams;
    bool operator==(const Counts&) const = default;
};

// GoogleTest finds this function through the namespace of Counts, so a failed comparison prints
// {2, 1, 3} instead of raw bytes.
void PrintTo(const Counts& c, std::ostream* os) {
    *os << "{" << c.data << ", " << c.movies << ", " << c.exams << "}";
}

}  // namespace

class KAVOCacheManageTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        UserDefaults::standard().reset();
        openStore(mergedModel());
        ASSERT_TRUE(save([](Context& local) {
                        // Each kind gets a different number of rows, 2, 1 and 3, so a count taken
                        // from the wrong kind shows up.
                        for (const char* owner : {"A", "B", ""}) {
                            for (int i = 0; i < 2; ++i) DataListRecord::createEntity(local)->myId = owner;
                            MovieListRecord::createEntity(local)->myId = owner;
                            for (int i = 0; i < 3; ++i) ExamListRecord::createEntity(local)->myId = owner;
                            auto info = CacheInfoRecord::createEntity(local);
                            info->myId = owner;
                            info->dataCurrentTimeStamp = "1456795800000";
                        }
                    }).success);
    }

    void TearDown() override {
        StoreFixture::TearDown();
        UserDefaults::standard().reset();
    }

    static Counts countsOf(const std::string& owner) {
        auto mine = Predicate::predicateWithFormat("myId = %@", owner);
        return {DataListRecord::countOfEntitiesWithPredicate(mine),
                MovieListRecord::countOfEntitiesWithPredicate(mine),
                ExamListRecord::countOfEntitiesWithPredicate(mine)};
    }

    // Clears and runs the loop until the owner's rows are gone (the saves report nothing).
    void clearFor(const std::string& owner) {
        KAVOCacheManage::sharedInstance().clearCache();
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return countsOf(owner) == Counts{0, 0, 0}; }));
        // One more save queued behind the three, so they have all been merged.
        EXPECT_TRUE(save([](Context&) {}).completed);
    }
};

TEST_F(KAVOCacheManageTest, ClearsOnlyTheCurrentUsersListRows) {
    SessionKeychain::setUserId("A");
    clearFor("A");
    EXPECT_EQ(countsOf("B"), (Counts{2, 1, 3}));
    EXPECT_EQ(countsOf(""), (Counts{2, 1, 3}));
    // Clearing leaves the cache info alone: all three rows stay, that of the cleared user too,
    // with its time stamp unchanged.
    EXPECT_EQ(CacheInfoRecord::countOfEntities(), 3u);
    EXPECT_EQ(CacheInfoRecord::findFirstByAttribute("myId", "A")->dataCurrentTimeStamp, "1456795800000");

    SessionKeychain::setUserId("B");
    clearFor("B");
    EXPECT_EQ(countsOf(""), (Counts{2, 1, 3}));
}

TEST_F(KAVOCacheManageTest, WithoutAStoredUserOnlyRowsWithoutAnOwnerGo) {
    KAVOCacheManage& manager = KAVOCacheManage::sharedInstance();
    EXPECT_EQ(&manager, &KAVOCacheManage::sharedInstance());
    EXPECT_TRUE(manager.portraitDict.empty());

    // With no user stored the owner to clear is the empty string. It must match just the rows
    // without an owner and not act as a missing filter that takes everyone's.
    clearFor("");
    EXPECT_EQ(countsOf("A"), (Counts{2, 1, 3}));
    EXPECT_EQ(countsOf("B"), (Counts{2, 1, 3}));
}
