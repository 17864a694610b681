#pragma once

#include <string>
#include <vector>

#include "Categories/ArrayUtil.h"
#include "Categories/StringUtil.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// People grouped for a list with a letter index: sorted by the first letter of their names
// (stable), one section per letter in that order, the letters as index titles. A person without a
// name has the letter "#". No people give no sections and no titles. `rowOf` makes a person's row.
struct PeopleSections {
    std::vector<std::string> titles;
    std::optional<KAVOSections> sections;
};

template <class Person, class NameOf, class RowOf>
PeopleSections peopleSections(const std::vector<Person>& people, NameOf nameOf, RowOf rowOf) {
    PeopleSections grouped;
    if (people.empty()) return grouped;
    grouped.sections.emplace();
    for (const Person& person : shortArrayByFirstLetter(people, nameOf)) {
        std::string letter = firstCharactor(nameOf(person));
        if (grouped.titles.empty() || grouped.titles.back() != letter) {
            grouped.titles.push_back(letter);
            grouped.sections->emplace_back();
        }
        grouped.sections->back().push_back(rowOf(person));
    }
    return grouped;
}
