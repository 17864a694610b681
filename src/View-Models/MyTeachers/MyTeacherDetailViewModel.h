#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Classes/MyClassModel.h"
#include "Models/MyTeacher.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// One teacher of the student ("详细信息"): the teacher's classes in two tabs (not started, under
// way) and the way to a private chat. Made with {"teacher": a MyTeacher, "flag": a number}; the
// opener may set `resource` ("1" from the user centre).
class MyTeacherDetailViewModel : public KAVOViewModel {
public:
    MyTeacherDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    using Classes = std::optional<std::vector<std::shared_ptr<MyClassForTeacher>>>;

    std::shared_ptr<MyTeacher> myTeacher;
    std::string resource;
    // The classes of the selected tab; follows `isInClass` each time it is set.
    Property<Classes> currentDataSource;
    Classes noClassDataSource;
    Classes inClassDataSource;
    // The selected tab: true the classes under way, false those not started.
    Property<bool> isInClass{false};
    // Loads both tabs: the classes under way, then, after a success, those not started.
    std::shared_ptr<Command> requestDataCommand;
    // True when the chat list opened the page: the screen makes its bar opaque.
    int64_t flag = 0;

    Signal<Value> requestData();

    std::string className() const override { return "MyTeacherDetailViewModel"; }

protected:
    void initialize() override;
};
