#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/ClassSignUp/MyTeacherClassViewModel.h"

// The teacher picker ("我的老师"): the student's teachers grouped by the first letter of their
// names, letters in the order the sort meets them. The one `myTeacherClassViewModel` is handed
// every teacher chosen and keeps the cart that wants the classes. Made with no parameters.
class MyTeacherListViewModel : public KAVOTableViewModel {
public:
    MyTeacherListViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    // The teacher dictionaries as the server sent them.
    Property<std::optional<Value::Array>> dataList;
    std::shared_ptr<Command> requestDataCommand;
    std::shared_ptr<MyTeacherClassViewModel> myTeacherClassViewModel;

    Signal<Value> loadData();
    // By first letter only: teachers sharing one keep the server's order.
    static Value::Array sortedDataArray(const Value::Array& teachers);
    // Each first letter once, in the order met.
    static std::vector<std::string> groupDataArray(const Value::Array& sortedTeachers);
    // One section of MyTeacher per run of letters; none for no teachers.
    static std::optional<KAVOSections> convertDataList(const Value::Array& sortedTeachers);

    std::string className() const override { return "MyTeacherListViewModel"; }

protected:
    void initialize() override;
};
