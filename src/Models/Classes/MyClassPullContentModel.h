#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Models/Classes/MyClassDownModel.h"
#include "Models/MyClassmate.h"
#include "Models/MyTeacher.h"
#include "Platform/Foundation/Object.h"

// What the class screen hands its pull-down summary, copied when the summary is lowered.
class MyClassPullContentModel : public Object {
public:
    std::string itemClassName;
    std::string classCode;
    // "课次 %@/%@ 班级人数 %@": lessons held, lessons in all, class size.
    std::string lessonAndStudents;
    // None until the statistics have arrived.
    std::shared_ptr<MyClassDownModel> downModel;
    std::string printTime;
    std::string beginTime;
    std::string endTime;
    std::string printAddress;
    // At most five each.
    std::vector<std::shared_ptr<MyTeacher>> teachers;
    std::vector<MyClassmate> classmates;

    std::string className() const override { return "MyClassPullContentModel"; }
};
