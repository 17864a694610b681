#include "Controllers/MyClass/MyClassDetailViewController.h"

#include <cstdio>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIScreen.h"
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"

namespace {

// The navigation bar and the status bar above the summary.
constexpr CGFloat kBarHeight = 64;
// Where the teacher list was opened from, as the teacher's page reads it.
constexpr const char* kFromClass = "2";

}  // namespace

MyClassDetailViewController::MyClassDetailViewController(std::shared_ptr<MyClassDetailViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    viewModel->requestDataCommand->execute(viewModel->requestModel);
    viewModel->requestPullDataCommand->execute();
    viewModel->requestTeacherDataCommand->execute();
    viewModel->requestClassmatesDataCommand->execute();
}

void MyClassDetailViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    dropView = std::make_shared<DropAnimationView>(CGRect{{0, 0}, {36, 60}});
    dropView->setImage(UIImage::imageNamed("ring"));
    dropView->setAccessibilityLabel("ring");
    std::weak_ptr<MyClassDetailViewController> weak =
        std::static_pointer_cast<MyClassDetailViewController>(shared_from_this());
    dropView->setCompleteBlock([weak] {
        if (auto self = weak.lock()) self->toggleSummary();
    });
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(dropView));
}

void MyClassDetailViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                                const Value& object) {
    if (auto material = object.objectAs<MyClassDetailModel>())
        cell.textLabel()->setText(material->fileName.value_or(""));
}

std::shared_ptr<MyClassPullContentModel> MyClassDetailViewController::contentModel() const {
    auto model = viewModel();
    auto content = std::make_shared<MyClassPullContentModel>();
    content->itemClassName = model->name;
    content->classCode = model->classCode;
    char lessons[128];
    std::snprintf(lessons, sizeof lessons, "课次 %lld/%lld 班级人数 %s",
                  static_cast<long long>(model->hasOutLessonCount),
                  static_cast<long long>(model->totalLessonCount), model->capacity.c_str());
    content->lessonAndStudents = lessons;
    content->downModel = model->myClassDownModel;
    content->printTime = model->printTime;
    content->beginTime = model->beginTime;
    content->endTime = model->endTime;
    content->printAddress = model->printAddress;
    content->teachers = model->teachers;
    content->classmates = model->classmates;
    return content;
}

void MyClassDetailViewController::toggleSummary() {
    if (pullView) {
        pullView->dismissPullScrollView();
        pullView = nullptr;
        return;
    }
    CGSize screen = UIScreen::mainScreen().bounds().size;
    pullView = std::make_shared<PullScrollView>(CGRect{{0, 0}, {screen.width, screen.height - kBarHeight}});
    pullView->setContentModel(contentModel());
    auto model = viewModel();
    auto services = model->services();
    std::string classCode = model->classCode;
    auto card = pullView->pullView;
    card->teacherList->listBlock = [services, classCode] {
        dispatchMain([services, classCode] {
            auto teachers = create<MyTeachersViewModel>(services, classCode);
            teachers->resource = kFromClass;
            services->pushViewModel(teachers, true);
        });
    };
    auto openClassmates = [services, classCode] {
        dispatchMain([services, classCode] {
            services->pushViewModel(create<MyClassmatesViewModel>(services, classCode), true);
        });
    };
    card->studentList->listBlock = openClassmates;
    card->listClassStu->listBlock = openClassmates;
    pullView->showPullScrollViewInSuperView(view());
}
