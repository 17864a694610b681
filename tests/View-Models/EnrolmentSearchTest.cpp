#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
};

}  // namespace

TEST_F(EnrolmentSearchTest, CampusesSortByTranscriptionAndALaterNameTakesTheCode) {
    ScopedDeviceSettings device("Asia/Shanghai", "zh_CN");
    auto conditions = create<QueryTermsChooseViewModel>(services);
    conditions->dataList.set(Value::Array{area("BJ", "滨江校区"), area("AP", "安平校区"),
                                          area("ZS", "中山校区"), area("AP2", "安平校区"),
                                          Value::Dictionary{{"Code", "X"}}});
    EXPECT_EQ(conditions->campusArray, (Texts{"安平校区", "安平校区", "滨江校区", "中山校区"}));
    EXPECT_EQ(conditions->campusDict.at("安平校区"), "AP2");
    EXPECT_EQ(conditions->timeDic.at("秋季"), "3");
    EXPECT_EQ(conditions->timeDic.at("暑假"), "2");
}

TEST_F(EnrolmentSearchTest, TheCampusPickerGroupsByLetterAndNarrowsBySubstring) {
    auto picker = create<AddressAreaChooseViewModel>(
        services, Value::Array{"安平校区", "白沙校区", "滨江校区", "中山校区"});
    ASSERT_TRUE(picker->dataSource.get());
    EXPECT_EQ(picker->dataSource.get()->size(), 3u);
    EXPECT_EQ(picker->sectionIndexTitles, (Texts{"A", "B", "Z"}));

    struct Case {
        Value text;
        Texts shown;
    } cases[] = {{"滨", {"滨江校区"}},
                 {"校区", {"安平校区", "白沙校区", "滨江校区", "中山校区"}},
                 {"无此校区", {}},
                 {Value(), {"安平校区", "白沙校区", "滨江校区", "中山校区"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.string());
        picker->searchCommand->execute(c.text);
        EXPECT_EQ(picker->dataList.get(), c.shown);
    }
}
