#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/NSIndexPath.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// Told the class chosen for a timetable slot, or none when the choice was taken back.
class ClassListViewModelProtocol {
public:
    virtual ~ClassListViewModelProtocol() = default;
    virtual void classDict(const Value& chosenClass, const NSIndexPath& indexPath) = 0;
};

// The classes of one subject in one timetable slot ("%@-请选择班级"), one card each, the slot's
// choice marked. Made with {"subject", "dataList", "indexPath" (indexPathValue), "hasSelected",
// "selectClassCode"}.
class ClassListViewModel : public KAVOTableViewModel {
public:
    ClassListViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    std::string subject;
    Value::Array dataList;
    NSIndexPath indexPath;
    // The slot holds a class the student already has.
    bool hasSelected = false;
    // The slot's choice; empty for none.
    Property<std::string> selectClassCode;
    // The result screen, held weakly: it presented this list.
    std::weak_ptr<ClassListViewModelProtocol> delegate;

    // One section per class, each one MyClassInfoModel; none for no classes.
    std::optional<KAVOSections> convertDataList(const Value::Array& classes) const;
    void chooseClass(const Value& chosenClass);

    std::string className() const override { return "ClassListViewModel"; }

protected:
    void initialize() override;
};
