/*
 * Builds a class's summary card once, with fixed frames, and fills it when the server answers.
 * setContentModel sends the request and fill does the rest: the answer supplies just the place for
 * the map button, while the texts, portraits and rings come from the model passed in. place and
 * contentModel are stored by fill, so they belong to the content on show and not to a request
 * still under way. mapAction reads both. A class without teachers swaps the two portrait rows for
 * a single row of classmates.
 */
#include "Views/PullAnimationView.h"

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOUtil.h"
#include "Utils/OpenURLManager.h"

namespace {

// Where the layout puts the two portrait rows; a lone classmates row takes the first place.
constexpr CGFloat kRowsTop = 207;
constexpr CGFloat kPullCardRowHeight = 82;

std::shared_ptr<UILabel> pullCardLabel(CGRect frame, CGFloat size) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    return label;
}

}  // namespace

PullAnimationView::PullAnimationView(CGFloat width) : UIView(CGRect{{0, 0}, {width, 520}}) {
    setBackgroundColor(UIColor::whiteColor());
    mainView = std::make_shared<UIView>(bounds());
    addSubview(mainView);
    firstView = std::make_shared<UIView>(CGRect{{10, 10}, {width - 20, 187}});
    mainView->addSubview(firstView);
    subImgView = std::make_shared<UIImageView>(CGRect{{10, 10}, {40, 40}});
    subjectLabel = pullCardLabel(subImgView->frame(), 20);
    subjectLabel->setTextAlignment(NSTextAlignment::Center);
    classCodeLabel = pullCardLabel({{60, 10}, {width - 90, 18}}, 12);
    lessonAndStudentsLabel = pullCardLabel({{60, 32}, {width - 90, 18}}, 12);
    classNameLabel = pullCardLabel({{10, 60}, {width - 40, 22}}, 17);
    lessonTimeLabel = pullCardLabel({{10, 90}, {width - 40, 18}}, 12);
    lessonDateLabel = pullCardLabel({{10, 115}, {width - 40, 18}}, 12);
    lessonAddressLabel = pullCardLabel({{10, 140}, {width - 90, 36}}, 12);
    lessonAddressLabel->setNumberOfLines(0);
    openMapButton = std::make_shared<UIButton>(CGRect{{width - 70, 140}, {30, 30}}, UIButtonType::Custom);
    openMapButton->setImage(UIImage::imageNamed("map"), UIControlStateNormal);
    openMapButton->setHidden(true);
    // The handler climbs from the button to the card that holds it, so it needs no pointer to a
    // card still under construction, and stops at the first one found.
    openMapButton->addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            for (auto view = sender->superview(); view; view = view->superview()) {
                if (auto card = std::dynamic_pointer_cast<PullAnimationView>(view)) return card->mapAction();
            }
        },
        UIControlEventTouchUpInside);
    // The order is back to front: subjectLabel has the same frame as subImgView and must come
    // after it for the subject to show over the badge.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
             subImgView, subjectLabel, classCodeLabel, lessonAndStudentsLabel, classNameLabel,
             lessonTimeLabel, lessonDateLabel, lessonAddressLabel, openMapButton})
        firstView->addSubview(view);
    teacherList = std::make_shared<ListView>(CGRect{{10, kRowsTop}, {width - 20, kPullCardRowHeight}});
    studentList = std::make_shared<ListView>(
        CGRect{{10, kRowsTop + kPullCardRowHeight}, {width - 20, kPullCardRowHeight}});
    teacherList->setTitle("授课老师");
    studentList->setTitle("同班同学");
    mainView->addSubview(teacherList);
    mainView->addSubview(studentList);
    // The portrait rows end at 207 + 2 × 82 = 371, so this view starts at 381 and ends at 511,
    // within the card's height of 520.
    secondView = std::make_shared<UIView>(CGRect{{0, kRowsTop + 2 * kPullCardRowHeight + 10}, {width, 130}});
    percentageView = std::make_shared<PercentageView>(CGRect{{0, 5}, {width, 120}});
    secondView->addSubview(percentageView);
    mainView->addSubview(secondView);
    // This row is made here but joins mainView in fill, and then only for a class without
    // teachers.
    listClassStu = std::make_shared<ListView>(CGRect{{10, kRowsTop}, {width - 20, kPullCardRowHeight}});
    listClassStu->setHidden(true);
}

// The model must not be null, as its class code is read at once. The callback holds the model but
// only a weak reference to the card, so a request under way does not keep a closed card alive. The
// card must be owned by a shared_ptr for shared_from_this() to work.
void PullAnimationView::setContentModel(std::shared_ptr<MyClassPullContentModel> model) {
    std::weak_ptr<PullAnimationView> weak = std::static_pointer_cast<PullAnimationView>(shared_from_this());
    KAVOEngine::shareManager().gainClassInfo(
        model->classCode,
        [weak, model](int, int resultCode, const Value& message, const Value& payload) {
            // A result code of 1 is success. With any other the message is logged and the card
            // stays as it was.
            if (resultCode != 1) return logLine(message.string());
            if (auto self = weak.lock()) self->fill(model, payload);
        },
        [](int, const HttpError&) { logLine("网络请求失败"); });
}

void PullAnimationView::fill(const std::shared_ptr<MyClassPullContentModel>& model, const Value& info) {
    place = classPlaceOf(info);
    firstView->layer().cornerRadius = 3;
    firstView->setClipsToBounds(true);
    subjectLabel->setText(KAVOUtil::returnSujectByClassName(model->itemClassName));
    subImgView->setImage(KAVOUtil::returnImageByClassName(model->itemClassName));
    classCodeLabel->setText(model->classCode);
    lessonAndStudentsLabel->setText(model->lessonAndStudents);
    classNameLabel->setText(model->itemClassName);
    lessonTimeLabel->setText(model->printTime);
    lessonDateLabel->setText(model->beginTime + " - " + model->endTime);
    lessonAddressLabel->setText(model->printAddress);
    openMapButton->setHidden(!place);
    ClassShares shares = classSharesOf(model->downModel.get());
    // The rings take their values by position: documents, videos, tests.
    percentageView->setDatas({shares.documents, shares.videos, shares.tests});
    teacherList->setTitle("授课老师");
    teacherList->setImageItems(ListView::portraitsOf(model->teachers));
    studentList->setTitle("同班同学");
    studentList->setImageItems(ListView::portraitsOf(model->classmates));
    contentModel = model;
    // With teachers the two rows are enough. Without them both are hidden and listClassStu appears
    // at y = 207, where the teachers' row was. The rings below do not move up, so the second row's
    // place, from 289 to 371, stays empty.
    if (!model->teachers.empty()) return;
    teacherList->setHidden(true);
    studentList->setHidden(true);
    listClassStu->setHidden(false);
    listClassStu->setTitle("同班同学");
    listClassStu->setImageItems(ListView::portraitsOf(model->classmates));
    listClassStu->setBackgroundColor(UIColor::whiteColor());
    mainView->addSubview(listClassStu);
    auto line = std::make_shared<UIImageView>(CGRect{{0, 0}, {frame().size.width - 20, 1}});
    line->setImage(UIImage::imageNamed("studyLine"));
    listClassStu->addSubview(line);
}

void PullAnimationView::mapAction() {
    if (!place) return;
    // The address goes along with the coordinate when there is a model to take it from.
    OpenURLManager::callMapShowPathFromCurrentLocationTo(
        *place, contentModel ? std::optional<std::string>(contentModel->printAddress) : std::nullopt);
}
