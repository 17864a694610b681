// The lists sorted or indexed by the first letters of names, sent names of any length: the campus
// list of the enrolment search and its picker, the teachers to choose classes by, the teachers and
// classmates, the followed channels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Categories/StringUtil.h"
#include "View-Models/ClassSignUp/AddressAreaChooseViewModel.h"
#include "View-Models/ClassSignUp/MyTeacherListViewModel.h"
#include "View-Models/ClassSignUp/QueryTermsChooseViewModel.h"
#include "View-Models/MyTeachers/PeopleSections.h"
#include "View-Models/Subscribe/MySubscribeViewModel.h"
#include "support/DeviceSettings.h"
#include "support/RecordingServices.h"
#include "support/TextLists.h"

namespace {

// What a list makes of the names: its letters, one per section.
using LetteredList = std::function<Texts(const Texts& names)>;

Texts campusReplyLetters(const Texts& names) {
    auto conditions = create<QueryTermsChooseViewModel>(std::make_shared<RecordingServices>());
    Value::Array areas;
    for (size_t i = 0; i < names.size(); ++i)
        areas.push_back(Value::Dictionary{{"Code", std::to_string(i)}, {"Name", names[i]}});
    conditions->dataList.set(areas);
    auto picker = create<AddressAreaChooseViewModel>(
        std::make_shared<RecordingServices>(),
        Value::Array(conditions->campusArray.begin(), conditions->campusArray.end()));
    return picker->sectionIndexTitles;
}

Texts teachersToChooseByLetters(const Texts& names) {
    Value::Array teachers;
    for (const auto& name : names) teachers.push_back(Value::Dictionary{{"name", name}});
    Value::Array sorted = MyTeacherListViewModel::sortedDataArray(teachers);
    MyTeacherListViewModel::convertDataList(sorted);
    return MyTeacherListViewModel::groupDataArray(sorted);
}

Texts peopleLetters(const Texts& names) {
    return peopleSections(
               names, [](const std::string& name) { return name; },
               [](const std::string& name) { return Value(name); })
        .titles;
}

Texts channelLetters(const Texts& names) {
    MySubscribeViewModel::Channels channels;
    for (const auto& name : names) {
        channels.push_back(std::make_shared<MySubscribeModel>());
        channels.back()->name = name;
    }
    return MySubscribeViewModel::channelSections(channels).titles;
}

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
    const std::pair<const char*, LetteredList> lists[] = {
        {"the campus list and its picker", campusReplyLetters},
        {"the teachers to choose classes by", teachersToChooseByLetters},
        {"teachers and classmates", peopleLetters},
        {"followed channels", channelLetters},
    };
    for (const auto& [title, lettersOf] : lists) {
        size_t before = transcribedCharacterCount();

        Texts letters = lettersOf(names);

        EXPECT_EQ(letters, (Texts{"A", "B"})) << title;
        // Each list reads a name a few times, 64 characters at most each time.
        EXPECT_LE(transcribedCharacterCount() - before, 4 * 64 * kNames) << title;
    }
}
