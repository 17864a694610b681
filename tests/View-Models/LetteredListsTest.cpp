// The lists sorted or indexed by the first letters of names, sent names of any length and names
// that begin with what cannot be seen: the campus list of the enrolment search and its picker, the
// teachers to choose classes by (the cart's), the teachers and classmates, the followed channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Categories/StringUtil.h"
#include "Models/Items/MySubscribeModel.h"
#include "Models/MyTeacher.h"
#include "View-Models/ClassSignUp/AddressAreaChooseViewModel.h"
#include "View-Models/ClassSignUp/MyTeacherListViewModel.h"
#include "View-Models/ClassSignUp/QueryTermsChooseViewModel.h"
#include "View-Models/MyTeachers/PeopleSections.h"
#include "View-Models/Subscribe/MySubscribeViewModel.h"
#include "support/DeviceSettings.h"
#include "support/RecordingServices.h"
#include "support/TextLists.h"

namespace {

// What a list makes of the names: its letters, and the names filed under each.
struct Filed {
    Texts titles;
    std::vector<Texts> sections;
};
using LetteredList = std::function<Filed(const Texts& names)>;

template <class Row>
Filed filed(const Texts& titles, const std::optional<KAVOSections>& sections, Row nameOfRow) {
    Filed result{titles, {}};
    for (const auto& section : sections.value_or(KAVOSections{})) {
        result.sections.emplace_back();
        for (const Value& row : section) result.sections.back().push_back(nameOfRow(row));
    }
    return result;
}

std::string text(const Value& row) {
    return row.string();
}

Filed campusReply(const Texts& names) {
    auto conditions = create<QueryTermsChooseViewModel>(std::make_shared<RecordingServices>());
    Value::Array areas;
    for (size_t i = 0; i < names.size(); ++i)
        areas.push_back(Value::Dictionary{{"Code", std::to_string(i)}, {"Name", names[i]}});
    conditions->dataList.set(areas);
    auto picker = create<AddressAreaChooseViewModel>(
        std::make_shared<RecordingServices>(),
        Value::Array(conditions->campusArray.begin(), conditions->campusArray.end()));
    return filed(picker->sectionIndexTitles, picker->dataSource.get(), text);
}

Filed teachersToChooseBy(const Texts& names) {
    Value::Array teachers;
    for (const auto& name : names) teachers.push_back(Value::Dictionary{{"name", name}});
    Value::Array sorted = MyTeacherListViewModel::sortedDataArray(teachers);
    return filed(MyTeacherListViewModel::groupDataArray(sorted),
                 MyTeacherListViewModel::convertDataList(sorted),
                 [](const Value& row) { return row.objectAs<MyTeacher>()->name.value_or(""); });
}

Filed people(const Texts& names) {
    auto grouped = peopleSections(
        names, [](const std::string& name) { return name; },
        [](const std::string& name) { return Value(name); });
    return filed(grouped.titles, grouped.sections, text);
}

Filed channels(const Texts& names) {
    MySubscribeViewModel::Channels channels;
    for (const auto& name : names) {
        channels.push_back(std::make_shared<MySubscribeModel>());
        channels.back()->name = name;
    }
    auto grouped = MySubscribeViewModel::channelSections(channels);
    return filed(grouped.titles, grouped.sections,
                 [](const Value& row) { return row.objectAs<MySubscribeModel>()->name.value_or(""); });
}

const std::pair<const char*, LetteredList> kLists[] = {
    {"the campus list and its picker", campusReply},
    {"the teachers to choose classes by", teachersToChooseBy},
    {"teachers and classmates", people},
    {"followed channels", channels},
};

std::string repeated(const std::string& character, size_t times) {
    std::string text;
    text.reserve(character.size() * times);
    for (size_t i = 0; i < times; ++i) text += character;
    return text;
}

}  // namespace

TEST(LetteredListsTest, EveryListReadsOnlyTheBeginningOfEachNameHoweverLong) {
    ScopedDeviceSettings device("Asia/Shanghai", "zh_CN");
    // 300 names of 10,000 characters, as a school may send them: spelling each whole name in Latin
    // letters to find its letter took half a minute. A letter and a place in the list need only
    // a name's first characters.
    constexpr size_t kNames = 300;
    constexpr size_t kLength = 10000;
    Texts names;
    for (size_t i = 0; i < kNames; ++i)
        names.push_back((i % 2 ? "白" : "安") + repeated(i % 3 ? "校" : "区", kLength - 1));
    for (const auto& [title, file] : kLists) {
        size_t before = transcribedCharacterCount();

        Texts letters = file(names).titles;

        EXPECT_EQ(letters, (Texts{"A", "B"})) << title;
        // Each list reads a name a few times, 64 characters at most each time.
        EXPECT_LE(transcribedCharacterCount() - before, 4 * 64 * kNames) << title;
    }
}

TEST(LetteredListsTest, EverySectionHoldsOnlyItsOwnLettersNamesThoughTheyBeginInvisibly) {
    ScopedDeviceSettings device("Asia/Shanghai", "zh_CN");
    using namespace std::string_literals;
    // Each name with the letter a reader looks for it under: that of the first character seen.
    const std::pair<std::string, std::string> lettered[] = {
        {"安平", "A"},
        {"\u200B安康", "A"},
        {"滨江", "B"},
        {"张家", "Z"},
        {"\uFEFF白沙", "B"},
        {"\u202E中山", "Z"},
        {"\0陈村"s, "C"},
        {"\U000E0041重庆", "C"},
        {"\u200B\u200B阿里", "A"},
        {"alice", "A"},
        {"\uFEFFbob", "B"},
        {"7号楼", "7"},
        {"\u3000李庄", "L"},
        {"刘家", "L"},
        // A full-width letter that the locale orders among the A's.
        {"Ａ座", "Ａ"},
        {"Azure", "A"},
        {"\u202E\u200B", "#"},
    };
    Texts names;
    std::map<std::string, std::string> letterOf;
    for (const auto& [name, letter] : lettered) {
        names.push_back(name);
        letterOf[name] = letter;
    }
    for (const auto& [title, file] : kLists) {
        Filed filedNames = file(names);

        ASSERT_EQ(filedNames.sections.size(), filedNames.titles.size()) << title;
        Texts seen;
        for (size_t s = 0; s < filedNames.sections.size(); ++s) {
            for (const std::string& name : filedNames.sections[s]) {
                EXPECT_EQ(letterOf[name], filedNames.titles[s]) << title << ": " << name;
                seen.push_back(name);
            }
        }
        std::sort(seen.begin(), seen.end());
        Texts all = names;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(seen, all) << title;
        EXPECT_EQ(std::set<std::string>(filedNames.titles.begin(), filedNames.titles.end()).size(),
                  filedNames.titles.size())
            << title;
    }
}
