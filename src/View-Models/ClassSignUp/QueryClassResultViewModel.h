#pragma once

#include <memory>
#include <string>
#include <vector>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// Handed the classes chosen from a catalogue search.
class QueryClassResultProtocol {
public:
    virtual ~QueryClassResultProtocol() = default;
    virtual void confirmClassArray(const Value::Array& classes) = 0;
};

// The catalogue search result ("选择搭课班级"): runs the search for `queryParams` ("time" quarter
// code, "grade", "campus" code) and shows the classes as a timetable, by period for the summer
// holiday ("2") and by weekday otherwise. Made once by the conditions and reused for every search.
class QueryClassResultViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    Value queryParams;
    // Codes of the classes the student already has.
    std::vector<std::string> myClassArray;
    // The classes of the last reply with result code 1.
    Property<Value::Array> dataList;
    std::shared_ptr<Command> requestDataCommand;
    // Input: the chosen class dictionaries; hands them on and goes back to the cart.
    std::shared_ptr<Command> confirmCommand;
    // The cart screen, held weakly: it outlives every search.
    std::weak_ptr<QueryClassResultProtocol> delegate;

    Signal<Value> loadData();
    KAVOSections convertDataList(const Value::Array& classes);

    std::string className() const override { return "QueryClassResultViewModel"; }

protected:
    void initialize() override;
};
