#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Classes/MyClassDownModel.h"
#include "Models/Classes/MyClassModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/MyClassmate.h"
#include "Models/MyTeacher.h"
#include "Models/RequestModels.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/BaseClass/VideoDetailLookups.h"

struct FilePageList;

// One class of the student: its materials in pages of 10 (each page shown once the video
// details of every material listed so far have settled), its statistics for the rings, its
// first five teachers and classmates, and the codes of all the student's classes. Made with the
// services object and no parameters; the class list fills the class's fields (fillFromClass)
// before pushing it.
//
//   detail->requestModel->pageindex = "2";
//   detail->requestDataCommand->execute(detail->requestModel);   // "请求成功" or "请求失败"
class MyClassDetailViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // The published materials as the class-file reply gave them; the sections follow them.
    Property<Value> dataLists;
    // The raw entries of the last teacher and classmate replies, and their models.
    Value teacherList;
    Value classmatesList;
    std::vector<std::shared_ptr<MyTeacher>> teachers;
    std::vector<MyClassmate> classmates;
    void setTeacherList(Value list);
    void setClassmatesList(Value list);
    // None until the statistics have arrived.
    std::shared_ptr<MyClassDownModel> myClassDownModel;

    // Input: the request model. Completes after an empty page or a refusal without a value.
    std::shared_ptr<Command> requestDataCommand;
    std::shared_ptr<Command> requestPullDataCommand;
    std::shared_ptr<Command> requestTeacherDataCommand;
    std::shared_ptr<Command> requestClassmatesDataCommand;

    // The materials' video details; a refused lookup leaves "1".
    std::shared_ptr<VideoDetailLookups> lookups = std::make_shared<VideoDetailLookups>(Value("1"));
    // Material id (text) to its detail, as VideoDetailLookups keeps it. Kept for the visit.
    std::map<std::string, Value>& videoDetailDic = lookups->videoDetailDic;
    // The rows of the load under way: earlier pages and the new one.
    Value responses = Value::Array{};
    std::shared_ptr<MyClassDetailRequestModel> requestModel;

    std::string classCode;
    std::string name;
    std::string printTime;
    std::string beginTime;
    std::string endTime;
    std::string printAddress;
    std::string capacity;
    int64_t totalLessonCount = 0;
    int64_t hasOutLessonCount = 0;
    // Handed on to the pages a material opens.
    std::string classNameOfClass;
    // Codes of all the student's classes; empty for an account without a student code.
    std::vector<std::string> classNo;

    // The fields a class card carries, and the title.
    void fillFromClass(const MyClassModel& schoolClass);

    Signal<Value> loadDataWithPage(std::shared_ptr<MyClassDetailRequestModel> model);
    Signal<Value> loadPullData();
    Signal<Value> loadTeacherForpage();
    Signal<Value> loadClassmatesForpage();
    void reducePageIndex();
    // One section per material; none for a null list.
    static std::optional<KAVOSections> dataSourceWithdatas(const Value& datas);

    std::string className() const override { return "MyClassDetailViewModel"; }

protected:
    void initialize() override;

private:
    void getClassCodes();
    std::weak_ptr<MyClassDetailViewModel> weakSelf() {
        return std::static_pointer_cast<MyClassDetailViewModel>(shared_from_this());
    }
    FilePageList filePages();
    // A command that runs `load` on the view model until it goes away.
    std::shared_ptr<Command> commandFor(Signal<Value> (MyClassDetailViewModel::*load)());
};
