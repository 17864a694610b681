/*
 * Tests the two choosers of the enrolment search: the conditions, which sort campus names and map
 * them to codes, and the campus picker, which groups and filters a list of names. Setting dataList
 * on the conditions starts a sort that ends later, so results are read through whenCampusesSorted
 * while the main loop runs. The picker has its sections as soon as it is created, and its search
 * result is read directly after execute.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "View-Models/ClassSignUp/AddressAreaChooseViewModel.h"
#include "View-Models/ClassSignUp/QueryTermsChooseViewModel.h"
#include "support/DeviceSettings.h"
#include "support/RecordingServices.h"
#include "support/TextLists.h"

namespace {

Value area(const std::string& code, const std::string& name) {
    return Value::Dictionary{{"Code", code}, {"Name", name}};
}

class EnrolmentSearchTest : public ::testing::Test {
protected:
    // The campus list as it stands when the conditions say it is sorted.
    static Texts sortedCampuses(QueryTermsChooseViewModel& conditions) {
        // The optional tells "not sorted yet" from "sorted and empty", which a plain list could
        // not do for an empty campus list.
        std::optional<Texts> sorted;
        conditions.whenCampusesSorted([&] { sorted = conditions.campusArray; });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return sorted.has_value(); }));
        return sorted.value_or(Texts{});
    }

    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
};

}  // namespace

TEST_F(EnrolmentSearchTest, CampusesSortByTranscriptionAndALaterNameTakesTheCode) {
    ScopedDeviceSettings device("Asia/Shanghai", "zh_CN");
    auto conditions = create<QueryTermsChooseViewModel>(services);
    // Five rows go in and four names come out, because the row without a name is left out. The
    // repeated name stays twice in the array but is one key in the dictionary, where the later
    // code "AP2" replaces "AP".
    conditions->dataList.set(Value::Array{area("BJ", "滨江校区"), area("AP", "安平校区"),
                                          area("ZS", "中山校区"), area("AP2", "安平校区"),
                                          Value::Dictionary{{"Code", "X"}}});
    EXPECT_EQ(sortedCampuses(*conditions), (Texts{"安平校区", "安平校区", "滨江校区", "中山校区"}));
    EXPECT_EQ(conditions->campusDict.at("安平校区"), "AP2");
    // The seasons are in timeDic although the campus list set above does not mention them.
    EXPECT_EQ(conditions->timeDic.at("秋季"), "3");
    EXPECT_EQ(conditions->timeDic.at("暑假"), "2");
}

// Lists are sorted off the main loop, one after another: a list that comes while an earlier one is
// sorted is the one the conditions keep, and the earlier one is never offered on its way.
TEST_F(EnrolmentSearchTest, ACampusListThatComesWhileAnotherIsSortedIsTheOneOffered) {
    ScopedDeviceSettings device("Asia/Shanghai", "zh_CN");
    auto conditions = create<QueryTermsChooseViewModel>(services);
    Texts offered;
    Value::Array earlier;
    // 2000 names keep the first sort busy while the second list is set.
    for (int i = 0; i < 2000; ++i) earlier.push_back(area(std::to_string(i), "白沙" + std::to_string(i)));
    conditions->dataList.set(earlier);
    // Registered while the long list is the current one, yet it must be called with the short list
    // that follows.
    conditions->whenCampusesSorted([&] { offered = conditions->campusArray; });
    conditions->dataList.set(Value::Array{area("ZS", "中山校区"), area("AP", "安平校区")});

    EXPECT_EQ(sortedCampuses(*conditions), (Texts{"安平校区", "中山校区"}));
    EXPECT_EQ(offered, (Texts{"安平校区", "中山校区"}));
    // The whole map is compared, so a code left over from the 2000 earlier names would fail the
    // test.
    EXPECT_EQ(conditions->campusDict,
              (std::map<std::string, std::string>{{"中山校区", "ZS"}, {"安平校区", "AP"}}));
    conditions->dataList.set(Value::Array{});
    EXPECT_EQ(sortedCampuses(*conditions), Texts{});
}

TEST_F(EnrolmentSearchTest, TheCampusPickerGroupsByLetterAndNarrowsBySubstring) {
    auto picker = create<AddressAreaChooseViewModel>(
        services, Value::Array{"安平校区", "白沙校区", "滨江校区", "中山校区"});
    ASSERT_TRUE(picker->dataSource.get());
    // Four names make three sections, because 白沙 and 滨江 both fall under "B".
    EXPECT_EQ(picker->dataSource.get()->size(), 3u);
    EXPECT_EQ(picker->sectionIndexTitles, (Texts{"A", "B", "Z"}));

    struct Case {
        Value text;
        Texts shown;
    } cases[] = {{"滨", {"滨江校区"}},
                 {"校区", {"安平校区", "白沙校区", "滨江校区", "中山校区"}},
                 {"无此校区", {}},
                 {Value(), {"安平校区", "白沙校区", "滨江校区", "中山校区"}}};
    // The cases share one picker, so their order matters: all four names come back after the
    // search that found nothing, which shows that a search starts from the full list and not from
    // the last result. A null text lifts the filter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.string());
        picker->searchCommand->execute(c.text);
        EXPECT_EQ(picker->dataList.get(), c.shown);
    }
}
