#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/MyTeacher.h"
#include "Models/RequestModels.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// One tab of a teacher's classes: the classes of one status, as the course service lists them,
// one card per section, ticked for the sign-up cart. Made with the teacher (a MyTeacher) as its
// parameter; the two tabs differ only in their `Tab` values.
class MyTeacherClassTabViewModel : public KAVOTableViewModel {
public:
    struct Tab {
        const char* title;
        const char* classStatus;
        const char* direc;
    };

    MyTeacherClassTabViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params, Tab tab);

    std::shared_ptr<MyTeacher> myTeacher;
    std::shared_ptr<ClassListRequestModel> requestModel;
    std::shared_ptr<Command> requestDataCommand;
    // The classes as the server sent them; a ticked or unticked one carries "IsSelected" 1 or 0.
    Property<std::optional<Value::Array>> dataList;
    // In the order ticked.
    std::vector<NSIndexPath> selectedIndexPaths;
    Property<int> selectedAmount{0};

    Signal<Value> loadWithData();
    // A tick (`selected`) or an untick of the class in the index path's section.
    void resetDataAt(const NSIndexPath& indexPath, bool selected);
    // The ticked classes' dictionaries, in tick order.
    Value::Array selectedClasses() const;

protected:
    void initialize() override;

private:
    void initRequestModel();

    Tab tab_;
};

class MyTeacherNoClassViewModel : public MyTeacherClassTabViewModel {
public:
    MyTeacherNoClassViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
        : MyTeacherClassTabViewModel(creation, std::move(services), std::move(params),
                                     {"未开课", "2", "asc"}) {}

    std::string className() const override { return "MyTeacherNoClassViewModel"; }
};

class MyTeacherInClassViewModel : public MyTeacherClassTabViewModel {
public:
    MyTeacherInClassViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
        : MyTeacherClassTabViewModel(creation, std::move(services), std::move(params),
                                     {"开课中", "0", "desc"}) {}

    std::string className() const override { return "MyTeacherInClassViewModel"; }
};
