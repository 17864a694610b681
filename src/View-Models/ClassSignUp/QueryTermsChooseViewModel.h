#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Locale.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/ClassSignUp/QueryClassResultViewModel.h"

// The conditions of a catalogue search ("选择报班条件"): quarter, grade and campus. It loads the
// school's campuses and the student's own class codes at each visit and keeps them, with the
// result view model, for the life of the cart.
class QueryTermsChooseViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    // What the quarter and grade pickers offer, in order.
    const std::vector<std::string> timeArray{"暑假", "秋季"};
    const std::vector<std::string> gradeArray{"初一", "初二", "中考", "高一", "高二", "高考", "专项", "优才"};
    // Quarter name to the search's quarter code.
    const std::map<std::string, std::string> timeDic{
        {"春季", "1"}, {"暑假", "2"}, {"秋季", "3"}, {"寒假", "4"}};

    // A campus list sorted: the names by transcription (ties keep the server's order), each name's
    // code (a later entry's where a name comes twice).
    struct SortedCampuses {
        std::vector<std::string> names;
        std::map<std::string, std::string> codes;
    };

    // The area entries of the last campus reply with result code 1.
    Property<Value::Array> dataList;
    // The campus names of dataList, sorted by transcription. A long list takes seconds to sort, so
    // it is sorted off the main loop and set on a later turn.
    std::vector<std::string> campusArray;
    // Campus name to campus code.
    std::map<std::string, std::string> campusDict;
    std::vector<std::string> myClassArray;
    std::shared_ptr<Command> requestCampusCommand;
    std::shared_ptr<Command> requestMyClassesCommand;
    std::shared_ptr<QueryClassResultViewModel> queryClassResultViewModel;

    Signal<Value> requestCampus();
    Signal<Value> requestMyClasses();
    // `done` runs on the main loop once campusArray and campusDict are those of dataList: at once
    // when they are.
    void whenCampusesSorted(std::function<void()> done);
    // Entries without a name or a code are left out. Any thread.
    static SortedCampuses sortedDataArray(const std::vector<std::pair<std::string, std::string>>& campuses,
                                          const Locale& locale);

    std::string className() const override { return "QueryTermsChooseViewModel"; }

protected:
    void initialize() override;

private:
    void sortCampuses(const Value::Array& areas);
    void settleCampuses(uint64_t asked, SortedCampuses sorted);

    // The dataList values asked to be sorted, and the one campusArray holds.
    uint64_t campusesAsked_ = 0;
    uint64_t campusesSorted_ = 0;
    std::vector<std::function<void()>> sortedWaiters_;
};
