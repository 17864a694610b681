/*
 * Shows a class's materials in a paged list, opens each in the page for its kind, and drops a
 * summary of the class over the list. A material's file type picks both its cell and its page: a
 * test, a video, or otherwise a file, opened as audio or document by its extension. A tap stores
 * the path, the material and, except for tests, a counters object shared with the opened page; the
 * next viewWillAppear copies those counters into the row. The summary is filled from the view
 * model at the moment it is opened.
 */
#include "Controllers/MyClass/MyClassDetailViewController.h"

#include <cstdio>

#include "Controllers/MyClass/MyClassDetailOpeners.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Models/StudyFileAddresses.h"
#include "Models/StudyFileKind.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/ViewOverlay.h"
#include "Utils/StudyValues.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"
#include "Views/TestingTableViewCell.h"

namespace {

// Where the teacher list was opened from, as the teacher's page reads it.
constexpr const char* kFromClass = "2";

std::shared_ptr<MyClassDetailModel> materialAt(const std::optional<KAVOSections>& sections,
                                               const NSIndexPath& path) {
    // Null when the item there is not a class material, so callers test the result before using
    // it.
    return itemAt(sections, path).objectAs<MyClassDetailModel>();
}

}  // namespace

// Loading starts as soon as the controller is constructed, before its view exists. The view model
// is copied to the base rather than moved, because the body still uses it.
MyClassDetailViewController::MyClassDetailViewController(std::shared_ptr<MyClassDetailViewModel> viewModel)
    : PagedSearchListViewController(viewModel, "暂无内容", true) {
    // Set before the request runs, since the same requestModel is the command's argument: the
    // first load asks for page one.
    viewModel->requestModel->pageindex = "1";
    viewModel->requestDataCommand->execute(viewModel->requestModel);
    viewModel->requestPullDataCommand->execute();
    viewModel->requestTeacherDataCommand->execute();
    viewModel->requestClassmatesDataCommand->execute();
}

void MyClassDetailViewController::viewDidLoad() {
    PagedSearchListViewController::viewDidLoad();
    auto table = tableView();
    // Both cell classes are registered because the dequeue method chooses between them row by row.
    table->registerClass<ListUniversalTableViewCell>(ListUniversalTableViewCell::kReuseIdentifier);
    table->registerClass<TestingTableViewCell>(TestingTableViewCell::kReuseIdentifier);
    dropView = std::make_shared<DropAnimationView>(CGRect{{0, 20}, {36, 60}});
    dropView->setImage(UIImage::imageNamed("ring"));
    dropView->setAccessibilityLabel("ring");
    // The controller holds dropView and dropView holds the block, so a strong capture would keep
    // both alive for good.
    std::weak_ptr<MyClassDetailViewController> weak =
        std::static_pointer_cast<MyClassDetailViewController>(shared_from_this());
    dropView->setCompleteBlock([weak] {
        if (auto self = weak.lock()) self->toggleSummary();
    });
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(dropView));
}

void MyClassDetailViewController::viewWillAppear(bool animated) {
    PagedSearchListViewController::viewWillAppear(animated);
    // Coming back from an opened page passes through here. If no row was tapped since the last
    // write, currentIndexPath is empty and the call returns at once.
    writeBackOpened();
}

std::shared_ptr<UITableViewCell> MyClassDetailViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    auto material = materialAt(viewModel()->dataSource.get(), indexPath);
    // A row without a material falls back to the universal cell.
    bool test = material && material->fileType == StudyValues::kTestFileType;
    return tableView.dequeueReusableCellWithIdentifier(
        test ? TestingTableViewCell::kReuseIdentifier : ListUniversalTableViewCell::kReuseIdentifier,
        indexPath);
}

void MyClassDetailViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                                const Value& object) {
    cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto model = viewModel();
    // The cell's class already reflects the file type chosen at dequeue, so it decides the binding
    // here without reading the type again.
    if (auto* testRow = dynamic_cast<TestingTableViewCell*>(&cell)) {
        testRow->myViewModel = model;
        testRow->indexPath = indexPath;
        testRow->bindModel(object);
        return;
    }
    auto* row = dynamic_cast<ListUniversalTableViewCell*>(&cell);
    if (!row) return;
    row->setMyViewModel(model);
    row->bindModel(object);
    row->setIndexPath(indexPath);
    row->setVideoInfo(Value(model->videoDetailDic));
}

CGFloat MyClassDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

// Every tap drops the counters held from an earlier opening, so a tap that opens nothing leaves
// nothing to write back.
void MyClassDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                   const NSIndexPath& indexPath) {
    auto material = materialAt(viewModel()->dataSource.get(), indexPath);
    if (!material) return;
    currentIndexPath = indexPath;
    // Keeps the object itself, not just its place: writeBackOpened compares against it to see
    // whether the row still holds the same material.
    openedItem = material;
    interactiveModel.reset();
    if (material->fileType == StudyValues::kTestFileType) {
        openTest(material);
        return;
    }
    // Made after the test branch, so a test leaves interactiveModel null and writeBackOpened has
    // nothing to copy for it.
    interactiveModel = ViewInteractiveModel::initWithObject(material);
    if (material->fileType == StudyValues::kVideoFileType) {
        openVideo(indexPath, material);
        return;
    }
    openFile(material);
}

void MyClassDetailViewController::openTest(const std::shared_ptr<MyClassDetailModel>& material) {
    // Passes a pointer to the openedItem member rather than its value, so the opener can read what
    // the controller holds at the time it looks.
    testOpener.openOver(*this, &MyClassDetailViewController::openedItem,
                        MyClassDetailOpeners::openedTestOf(*material), viewModel()->classNo);
}

void MyClassDetailViewController::openVideo(const NSIndexPath& indexPath,
                                            const std::shared_ptr<MyClassDetailModel>& material) {
    auto model = viewModel();
    auto video = MyClassDetailOpeners::movieDetailModelOf(*material, model->classNameOfClass);
    // The page receives the controller's own counters object, not a fresh one. That sharing is
    // what lets writeBackOpened see the page's changes without a callback.
    auto page = create<MovieDetailViewModel>(
        model->services(),
        Value::Dictionary{{"movieDetailModel", Value(std::static_pointer_cast<Object>(video))},
                          {"interactiveModel", Value(std::static_pointer_cast<Object>(interactiveModel))}});
    page->from = StudyValues::kClassSource;
    // The cell exists only while its row is on screen. Without it the page keeps the videoId and
    // picture it was created with.
    if (auto row = std::dynamic_pointer_cast<ListUniversalTableViewCell>(
            tableView()->cellForRowAtIndexPath(indexPath))) {
        page->videoId = row->cc_id;
        page->resourceImage = row->headImgView->image();
    }
    pushLater(page);
}

void MyClassDetailViewController::openFile(const std::shared_ptr<MyClassDetailModel>& material) {
    auto model = viewModel();
    Value params =
        Value::Dictionary{{"dataListModel", Value(std::static_pointer_cast<Object>(material))},
                          {"interactiveModel", Value(std::static_pointer_cast<Object>(interactiveModel))}};
    // A generic lambda, because the audio and document pages are different types that take the
    // same fields. It captures locals by reference, so it must not outlive this call; both uses
    // are direct.
    auto name = [&](auto& page) {
        page.title.set(material->fileName.value_or(""));
        page.resourceUrl = MyClassDetailOpeners::fileURLOf(*material);
        page.attribute = StudyValues::kClassSource;
        page.classCode = model->classCode;
        page.resourceExtension = material->extenName.value_or("");
        page.itemClassName = model->classNameOfClass;
    };
    if (isAudioExtension(material->extenName.value_or(""))) {
        auto audio = create<AudioViewModel>(model->services(), params);
        name(*audio);
        // Set outside the lambda in both branches; a material without a fileId gives 0.
        audio->resourceId = material->fileId.value_or(0);
        pushLater(audio);
        return;
    }
    auto document = create<DataDetailViewModel>(model->services(), params);
    name(*document);
    document->resourceId = material->fileId.value_or(0);
    // Unlike resourceId, a missing fileId is passed here as empty text and not as "0". A fileId of
    // 42 is passed as "42".
    document->resourcePreviewUrl =
        StudyFileAddresses::previewURL(material->fileId ? std::to_string(*material->fileId) : "");
    pushLater(document);
}

// A page may have arrived while the material was open: the counters go back only into the row
// that still holds the opened material.
void MyClassDetailViewController::writeBackOpened() {
    if (!currentIndexPath) return;
    // Copied before the reset, which destroys the stored path. Clearing it means one opening is
    // written back at most once, however often the view appears again.
    NSIndexPath path = *currentIndexPath;
    currentIndexPath.reset();
    auto material = materialAt(viewModel()->dataSource.get(), path);
    // The comparison is by identity. If a reload has put a new object in the row, even one with
    // equal fields, the old counters are dropped. openedItem keeps the old object alive, so a new
    // one cannot take its address and match by accident.
    if (!interactiveModel || !material || material != openedItem) return;
    const ViewInteractiveModel& counters = *interactiveModel;
    material->commentedCount = counters.commentCount;
    material->storedCount = counters.collectCount;
    material->praisedCount = counters.praisedCount;
    material->hasStored = counters.hasStored;
    material->hasPraised = counters.hasPraised;
    material->limitViewCount = counters.limitViewCount;
    material->viewCount = counters.viewCount;
    // Copied only when set, so an opening that never marked the material leaves its earlier viewed
    // state alone.
    if (counters.isRead) material->isView = counters.isRead;
    // The material was changed in place, so the visible cell must be bound again; reloading the
    // one row is enough.
    if (auto table = tableView()) table->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

void MyClassDetailViewController::pushLater(const KAVOViewModelPtr& page) {
    // The block owns the services and the page but not the controller, so the page stays alive
    // until it is pushed, even if this controller is gone by then.
    dispatchMain([services = viewModel()->services(), page] { services->pushViewModel(page, true); });
}

std::shared_ptr<MyClassPullContentModel> MyClassDetailViewController::contentModel() const {
    auto model = viewModel();
    // A new object on each call, filled with what the view model holds now. Data that arrives
    // later appears only when the summary is opened again.
    auto content = std::make_shared<MyClassPullContentModel>();
    content->itemClassName = model->name;
    content->classCode = model->classCode;
    char lessons[128];
    // With 3 of 20 lessons held and a capacity of "30" this gives "课次 3/20 班级人数 30". The casts
    // match %lld whatever the width of the count fields, and snprintf cuts text that would not fit
    // in the buffer.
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
    // pullView doubles as the open flag: non-null means the summary is showing. It must be cleared
    // on dismissal, or the next press would dismiss again instead of opening.
    if (pullView) {
        pullView->dismissPullScrollView();
        pullView = nullptr;
        return;
    }
    // Over what the person sees of the list, below whatever bar lies over it, wherever the list is scrolled.
    pullView = std::make_shared<PullScrollView>(overlayBounds(*view()));
    pullView->setContentModel(contentModel());
    auto model = viewModel();
    // The blocks below capture only the services and the class code. They are stored inside the
    // card that pullView holds, so capturing pullView would form a cycle.
    auto services = model->services();
    std::string classCode = model->classCode;
    auto card = pullView->pullView;
    card->teacherList->listBlock = [services, classCode] {
        dispatchMain([services, classCode] {
            auto teachers = create<MyTeachersViewModel>(services, classCode);
            // Set before the push, so the teacher list already knows its origin when it is shown.
            teachers->resource = kFromClass;
            services->pushViewModel(teachers, true);
        });
    };
    // One block serves two controls: the student list and the class list entry both open the
    // classmates page.
    auto openClassmates = [services, classCode] {
        dispatchMain([services, classCode] {
            services->pushViewModel(create<MyClassmatesViewModel>(services, classCode), true);
        });
    };
    card->studentList->listBlock = openClassmates;
    card->listClassStu->listBlock = openClassmates;
    // Comes last, so the card already has its content and its blocks when it becomes visible.
    pullView->showPullScrollViewInSuperView(view());
}
