#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/MyTeacher.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The student's teachers ("我的老师"), all of them or those of one class, by first letter. Made
// with no parameter (all teachers), a class code, or a number, which is `flag` (all teachers).
// The list is asked for when the view model is made; it shows a reply once the stored teachers
// have been replaced by it. A tap opens the teacher's page.
class MyTeachersViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // None until a reply has been stored.
    Property<std::optional<std::vector<std::shared_ptr<MyTeacher>>>> teachers;
    // Empty for all teachers.
    std::string classCode;
    // Where the list was opened ("1" the user centre, "2" a class), handed on to the teacher's page.
    std::string resource;
    // Handed on to the teacher's page; 1 when the chat list opens the list.
    int64_t flag = 0;

    void requestData(const std::string& classCode);

    std::string className() const override { return "MyTeachersViewModel"; }

protected:
    void initialize() override;
};
