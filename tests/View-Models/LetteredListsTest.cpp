// The lists sorted or indexed by the first letters of names, sent names of any length and names
// that begin with what cannot be seen: the campus list of the enrolment search and its picker, the
// teachers to choose classes by (the cart's), the teachers and classmates, the followed channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Categories/StringUtil.h"
#include "Models/Items/MySubscribeModel.h"
#include "Models/MyTeacher.h"
#include "Platform/Foundation/RunLoop.h"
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
    bool sorted = false;
    conditions->whenCampusesSorted([&] { sorted = true; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return sorted; }, std::chrono::seconds(60)));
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

// Characters whose reading the character after them changes, and those after them: how the
// transform reads a name of them whole, which filing and sorting must agree with.
struct Syllable {
    const char* character;
    const char* alone;
    const char* next = nullptr;
    const char* beforeNext = nullptr;
};
const Syllable kSyllables[] = {
    {"重", "Zhong", "庆", "Chong"},
    {"藏", "Cang", "文", "Zang"},
    {"沈", "Shen", "阳", "Shen"},
    {"秘", "Mi", "鲁", "Bi"},
    {"庆", "Qing"},
    {"文", "Wen"},
    {"阳", "Yang"},
    {"鲁", "Lu"},
    {"安", "An"},
};
constexpr size_t kSyllableCount = sizeof(kSyllables) / sizeof(kSyllables[0]);

struct SpelledName {
    std::string name;
    // Of its first 64 characters, as a sort compares them.
    std::string reading;
};

SpelledName spelled(const std::vector<size_t>& syllables) {
    SpelledName made;
    for (size_t i = 0; i < syllables.size(); ++i) {
        const Syllable& syllable = kSyllables[syllables[i]];
        made.name += syllable.character;
        if (i >= 64) continue;
        bool beforeNext = syllable.next && i + 1 < std::min<size_t>(syllables.size(), 64) &&
                          std::string(kSyllables[syllables[i + 1]].character) == syllable.next;
        if (i > 0) made.reading += ' ';
        made.reading += beforeNext ? syllable.beforeNext : syllable.alone;
    }
    return made;
}

// Families of names that share beginnings of up to 66 characters, so that two names of a family
// first differ anywhere in their first 64 characters or only after them; and the words read whole
// at the end of a name, at the 64th character and across it.
std::vector<SpelledName> namesOfWords() {
    std::vector<std::vector<size_t>> made = {{0}, {0, 4}, {0, 0, 4}, {3, 7}, {4, 0}, {1, 5}, {1}};
    std::vector<size_t> longWord(63, 8);
    longWord.insert(longWord.end(), {0, 4});
    made.push_back(longWord);
    longWord.erase(longWord.begin());
    made.push_back(longWord);
    uint32_t random = 2016;
    auto next = [&](uint32_t below) {
        random = random * 1103515245 + 12345;
        return (random >> 16) % below;
    };
    for (size_t family = 0; family < 40; ++family) {
        std::vector<size_t> beginning;
        for (uint32_t i = next(67); i > 0; --i) beginning.push_back(next(kSyllableCount));
        for (size_t member = 0; member < 6; ++member) {
            std::vector<size_t> name = beginning;
            for (uint32_t i = 1 + next(6); i > 0; --i) name.push_back(next(kSyllableCount));
            made.push_back(name);
        }
    }
    std::vector<SpelledName> names;
    for (const auto& syllables : made) names.push_back(spelled(syllables));
    return names;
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

TEST(LetteredListsTest, EveryListFilesAndOrdersNamesOfWordsAsTheirWholeReadingDoes) {
    ScopedDeviceSettings device("Asia/Shanghai", "zh_CN");
    std::vector<SpelledName> names = namesOfWords();
    Texts sent;
    for (const SpelledName& name : names) sent.push_back(name.name);
    // These readings are capitalised Latin words, whose order in the locale is that of their bytes.
    auto byReading = names;
    std::stable_sort(byReading.begin(), byReading.end(),
                     [](const SpelledName& a, const SpelledName& b) { return a.reading < b.reading; });
    auto byLetter = names;
    std::stable_sort(byLetter.begin(), byLetter.end(), [](const SpelledName& a, const SpelledName& b) {
        return a.reading.front() < b.reading.front();
    });
    auto sectioned = [](const std::vector<SpelledName>& sorted) {
        Filed expected;
        for (const SpelledName& name : sorted) {
            std::string letter(1, name.reading.front());
            if (expected.titles.empty() || expected.titles.back() != letter) {
                expected.titles.push_back(letter);
                expected.sections.emplace_back();
            }
            expected.sections.back().push_back(name.name);
        }
        return expected;
    };
    Filed filedByReading = sectioned(byReading);
    Filed filedByLetter = sectioned(byLetter);
    for (const auto& [title, file] : kLists) {
        // Only the campus list orders the names of a letter; the others keep the server's order.
        const Filed& expected = title == kLists[0].first ? filedByReading : filedByLetter;

        Filed filedNames = file(sent);

        EXPECT_EQ(filedNames.titles, expected.titles) << title;
        EXPECT_EQ(filedNames.sections, expected.sections) << title;
    }
}

TEST(LetteredListsTest, EveryListReadsEachNameOnceThoughTheServerSendsItAgainAndAgain) {
    ScopedDeviceSettings device("Asia/Shanghai", "zh_CN");
    // Each name begins with a character of its own that no other test reads, so that no reading
    // of it is at hand from before.
    uint32_t unread = 0x9F00;
    auto freshNames = [&] {
        Texts names;
        for (size_t i = 0; i < 8; ++i, ++unread) {
            std::string name{static_cast<char>(0xE0 | (unread >> 12)),
                             static_cast<char>(0x80 | ((unread >> 6) & 0x3F)),
                             static_cast<char>(0x80 | (unread & 0x3F))};
            for (size_t s = 0; s < 63; ++s) name += kSyllables[s % kSyllableCount].character;
            names.push_back(name);
        }
        return names;
    };
    for (const auto& [title, file] : kLists) {
        Texts once = freshNames();
        Texts again;
        Texts sentAgain = freshNames();
        for (size_t time = 0; time < 25; ++time)
            again.insert(again.end(), sentAgain.begin(), sentAgain.end());

        size_t before = transcribedCharacterCount();
        file(once);
        size_t readOnce = transcribedCharacterCount() - before;
        before = transcribedCharacterCount();
        file(again);

        EXPECT_EQ(transcribedCharacterCount() - before, readOnce) << title;
    }
}
