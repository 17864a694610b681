/*
 * Checks how channelSections files followed channels under letters, calling the static function
 * directly with no server or view model instance. Expected titles and rows are compared
 * separately, so a row under the wrong letter fails as clearly as a wrong order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "View-Models/Subscribe/MySubscribeViewModel.h"

namespace {

std::shared_ptr<MySubscribeModel> followedChannel(const std::string& name) {
    auto model = std::make_shared<MySubscribeModel>();
    model->name = name;
    return model;
}

std::vector<std::vector<std::string>> peopleSectionNames(const PeopleSections& grouped) {
    std::vector<std::vector<std::string>> names;
    // Missing sections read as an empty list here, so the caller has to check has_value itself to
    // tell the two apart.
    for (const auto& section : grouped.sections.value_or(KAVOSections{})) {
        names.emplace_back();
        for (const Value& row : section) names.back().push_back(*row.objectAs<MySubscribeModel>()->name);
    }
    return names;
}

}  // namespace

TEST(MySubscribeViewModelTest, ChannelsFileUnderTheirFirstLettersAndNamesWithoutOneComeLast) {
    struct Case {
        const char* name;
        std::vector<std::string> channels;
        std::vector<std::string> titles;
        std::vector<std::vector<std::string>> sections;
    };
    // A Chinese name files under its pinyin initial: 数学 (shu) and 生物 (sheng) share S and keep the
    // order given, 物理 (wu) joins "Wang" under W, and an empty name goes to "#".
    const Case cases[] = {
        {"Chinese and Latin initials in the locale's order",
         {"数学思维", "Art", "生物天地"},
         {"A", "S"},
         {{"Art"}, {"数学思维", "生物天地"}}},
        {"a Chinese and a Latin name share a letter", {"物理名师", "Wang"}, {"W"}, {{"物理名师", "Wang"}}},
        {"an empty name after the letters",
         {"", "英语听说", "物理名师"},
         {"W", "Y", "#"},
         {{"物理名师"}, {"英语听说"}, {""}}},
        {"no channels", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MySubscribeViewModel::Channels channels;
        for (const std::string& name : c.channels) channels.push_back(followedChannel(name));
        PeopleSections grouped = MySubscribeViewModel::channelSections(channels);
        EXPECT_EQ(grouped.titles, c.titles);
        EXPECT_EQ(peopleSectionNames(grouped), c.sections);
        EXPECT_EQ(grouped.sections.has_value(), !c.channels.empty()) << "no channels, no sections";
    }
}
