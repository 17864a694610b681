/*
 * Shows a test in a list row, whichever of five item models it comes from, and handles the row's
 * comment, favourite and praise buttons. Binding turns the item into a TestRow through rowOf, and
 * the views are filled from that alone, so model differences stay out of the view code. The
 * buttons work from the stored item instead: actingItemOf finds its kind, the owner's request
 * model is filled in and the owner's command runs. The owner is held weakly, and without it the
 * buttons do nothing.
 */
#include "Views/TestingTableViewCell.h"

#include <array>
#include <variant>

#include "Categories/ColorUtil.h"
#include "Categories/OptionalFieldText.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOUtil.h"
#include "Utils/StudyValues.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "View-Models/Testing/TestState.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/RowItemActions.h"
#include "Views/ViewAncestor.h"

namespace {

using ExamPtr = std::shared_ptr<ExamListModel>;
using ChannelFilePtr = std::shared_ptr<DataWithNoBindModel>;
using PageFilePtr = std::shared_ptr<SubscribeDetailModel>;
using ClassFilePtr = std::shared_ptr<MyClassDetailModel>;
// The kinds whose buttons act; a favourite's row has none.
using ActingItem = std::variant<std::monostate, ExamPtr, ChannelFilePtr, PageFilePtr, ClassFilePtr>;

// Top edge shared by the three buttons, in the content view's coordinates.
constexpr CGFloat kButtonsTop = 110;

// Empty text stands for a date that could not be read; testPeriod relies on that.
std::string shownDate(const std::string& timeText) {
    std::optional<Date> date = KAVOUtil::convertTimeFromString(timeText);
    return date ? DateFormatter("yyyy/MM/dd").stringFromDate(*date) : "";
}

// Each pointer is tested before it is returned, so a kind other than monostate always holds a
// model and withItem can dereference it. A favourite falls through to monostate, as does any
// unknown item.
ActingItem actingItemOf(const Value& item) {
    if (auto exam = item.objectAs<ExamListModel>()) return exam;
    if (auto file = item.objectAs<DataWithNoBindModel>()) return file;
    if (auto pageFile = item.objectAs<SubscribeDetailModel>()) return pageFile;
    if (auto material = item.objectAs<MyClassDetailModel>()) return material;
    return std::monostate{};
}

// Runs `f` on the item model of an acting kind; false for any other item.
template <class F>
bool withItem(const ActingItem& item, F f) {
    // `f` is compiled for all four acting models, so it may use only fields they have in common or
    // overloads that cover each of them.
    return std::visit(
        [&](const auto& m) {
            // Has to be `if constexpr`: monostate cannot be dereferenced, and an ordinary `if`
            // would still compile the other branch for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(m)>, std::monostate>) {
                return false;
            } else {
                // The pointer is const but the model is not, so a callback taking `auto&` can
                // write the new state back.
                f(*m);
                return true;
            }
        },
        item);
}

// What a kind sends with its favourite and praise, besides the test file type.
struct TestActionFields {
    // Sent with a favourite only; the praise request has no place for it.
    std::string code;
    // Where the item comes from: `from` in the favourite request, `attribute` in the praise
    // request.
    std::string from;
    std::string fileId;
};

// An exam can come from a class or a channel, so its own attribute is sent as the source, while
// the other kinds send a fixed one. Its exam id takes the place of a file id.
TestActionFields testActionFieldsOf(const ExamListModel& m) {
    return {fieldText(m.classcode), fieldText(m.attribute), fieldText(m.examId)};
}
TestActionFields testActionFieldsOf(const DataWithNoBindModel& m) {
    return {fieldText(m.subscribCode), StudyValues::kSubscriptionSource, fieldDecimal(m.fileId)};
}
// The channel page's file acts as the channel file it is.
TestActionFields testActionFieldsOf(const SubscribeDetailModel& m) {
    return {fieldText(m.subscribeCode), StudyValues::kSubscriptionSource, fieldDecimal(m.fileId)};
}
TestActionFields testActionFieldsOf(const MyClassDetailModel& m) {
    return {fieldText(m.classCode), StudyValues::kClassSource, fieldDecimal(m.fileId)};
}

// The row's fields, whichever kind of item it shows.
struct TestRow {
    std::string title;
    std::string limit;
    bool read = false;
    // Index of the state icon for stateImage; no value means no icon.
    std::optional<int> state;
    UIImagePtr badge;
    std::string word;
    bool buttons = true;
    // Taken as the model gives it, so it may be negative; bindModel raises it to 0 before showing
    // it.
    int64_t commentedCount = 0;
    int64_t praisedCount = 0;
    bool hasStored = false;
    bool hasPraised = false;
};

// Picture and word both follow from the class name, unlike setKeyBadge, where the model supplies
// the colour and the word separately.
void setClassBadge(TestRow& row, const std::string& className) {
    row.badge = KAVOUtil::returnImageByClassName(className);
    row.word = KAVOUtil::returnSujectByClassName(className);
}
void setKeyBadge(TestRow& row, const std::string& keyColor, const std::string& keyWord) {
    row.badge = ListUniversalTableViewCell::makeSubscribeImageWithType(Value(keyColor));
    row.word = keyWord;
}

// Works on any model with these four fields. A favourite's row never calls it and keeps the zeros
// and falses of TestRow.
template <class Item>
void setCounters(TestRow& row, const Item& m) {
    row.commentedCount = fieldNumber(m.commentedCount);
    row.praisedCount = fieldNumber(m.praisedCount);
    // The flags arrive as numbers, and anything but 0 counts as set.
    row.hasStored = fieldNumber(m.hasStored) != 0;
    row.hasPraised = fieldNumber(m.hasPraised) != 0;
}

// Tries the models one after another and gives nothing for an item of no known kind. hostClassName
// is used for class material only, whose badge comes from the class page that shows the row.
std::optional<TestRow> rowOf(const Value& item, const std::string& hostClassName) {
    TestRow row;
    if (auto exam = item.objectAs<ExamListModel>()) {
        // An exam keeps its read mark as text, so it is turned into a number once and used for
        // both the red dot and the state.
        int64_t done = Value(fieldText(exam->isRead)).integer();
        row.title = fieldText(exam->examName);
        row.limit = testPeriod(exam->beginDate, exam->endDate);
        row.read = done != 0;
        row.state = getState(exam->endDate, done);
        // The source decides the badge: a class exam is drawn from its class name, any other from
        // its key colour and word.
        if (exam->attribute == StudyValues::kClassSource)
            setClassBadge(row, fieldText(exam->classname));
        else
            setKeyBadge(row, fieldText(exam->keyColor), fieldText(exam->keyWord));
        setCounters(row, *exam);
    } else if (auto file = item.objectAs<DataWithNoBindModel>()) {
        row.title = fieldText(file->fileName);
        row.limit = testPeriod(file->beginDate, file->endDate);
        row.read = fieldNumber(file->isView) != 0;
        row.state = getState(file->endDate, fieldNumber(file->isView));
        setKeyBadge(row, fieldDecimal(file->keyColor), fieldText(file->keyWord));
        setCounters(row, *file);
    } else if (auto pageFile = item.objectAs<SubscribeDetailModel>()) {
        row.title = fieldText(pageFile->fileName);
        // A channel page's file shows its end date as received, without the period that the exam
        // and channel file rows show.
        row.limit = fieldText(pageFile->endDate);
        row.read = fieldNumber(pageFile->isView) != 0;
        row.state = getState(pageFile->endDate, fieldNumber(pageFile->isView));
        setKeyBadge(row, fieldDecimal(pageFile->keyColor), fieldText(pageFile->keyWord));
        setCounters(row, *pageFile);
    } else if (auto material = item.objectAs<MyClassDetailModel>()) {
        row.title = fieldText(material->fileName);
        row.limit = fieldText(material->endDate);
        row.read = fieldNumber(material->isView) != 0;
        row.state = getState(material->endDate, fieldNumber(material->isView));
        setClassBadge(row, hostClassName);
        setCounters(row, *material);
    } else if (auto favourite = item.objectAs<MyFileStore>()) {
        row.title = fieldText(favourite->fileName);
        // A favourite's period runs from its createdDate, not from a begin date.
        row.limit = testPeriod(favourite->createdDate, favourite->endDate);
        row.read = fieldNumber(favourite->isView) != 0;
        row.state = getState(favourite->endDate, fieldNumber(favourite->isView));
        if (favourite->attribute == StudyValues::kClassSource)
            setClassBadge(row, fieldText(favourite->itemClassName));
        else
            setKeyBadge(row, fieldText(favourite->keyColor), fieldText(favourite->keyWord));
        // Hides all three buttons, in keeping with actingItemOf, which has no acting kind for a
        // favourite.
        row.buttons = false;
    } else {
        return std::nullopt;
    }
    return row;
}

}  // namespace

// Either date may be absent, and an absent one counts the same as an unreadable one. With both
// present the result is two yyyy/MM/dd dates joined by a hyphen.
std::string testPeriod(const std::optional<std::string>& beginDate,
                       const std::optional<std::string>& endDate) {
    std::string begin = beginDate ? shownDate(*beginDate) : "";
    std::string end = endDate ? shownDate(*endDate) : "";
    // A date that can't be read is no date: no half period.
    if (begin.empty() || end.empty()) return "";
    return begin + "-" + end;
}

TestingTableViewCell::TestingTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    layOut();
}

// Called once from the constructor; binding later changes contents but not frames. Widths come
// from the screen, so the row is laid out for the full screen width.
void TestingTableViewCell::layOut() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto content = contentView();
    testContentView = std::make_shared<UIView>(CGRectMake(0, 0, width, kRowHeight));
    testContentView->setBackgroundColor(rgbColor(236, 236, 236));
    content->addSubview(testContentView);
    testView = std::make_shared<UIView>(CGRectMake(9, 0, width - 18, kRowHeight));
    testView->layer().borderWidth = 0.3;
    testView->layer().borderColor = rgbColor(197, 197, 197);
    testView->layer().cornerRadius = 3;
    testView->setClipsToBounds(true);
    testView->setBackgroundColor(UIColor::whiteColor());
    // The later views are added beside testView, not inside it, so their x positions count from
    // the content view's edge and testView's clipping does not touch them.
    content->addSubview(testView);

    logoImageView = std::make_shared<UIImageView>(CGRectMake(18, 8, 30, 30));
    content->addSubview(logoImageView);
    // Has the same frame as the logo and is added after it, so the word is drawn over the badge
    // picture.
    subjectLabel = std::make_shared<UILabel>(CGRectMake(18, 8, 30, 30));
    subjectLabel->setAdjustsFontSizeToFitWidth(true);
    subjectLabel->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(subjectLabel);
    titleLabel = std::make_shared<UILabel>(CGRectMake(56, 8, width - 130, 21));
    titleLabel->setFont(UIFont::systemFontOfSize(15));
    content->addSubview(titleLabel);
    limitLabel = std::make_shared<UILabel>(CGRectMake(56, 32, width - 130, 18));
    limitLabel->setFont(UIFont::systemFontOfSize(12));
    content->addSubview(limitLabel);
    // This label and the ranking label have no height and are hidden; bindModel only ever clears
    // their text.
    durationLabel = std::make_shared<UILabel>(CGRectMake(56, 60, 80, 0));
    durationLabel->setHidden(true);
    content->addSubview(durationLabel);
    rankingLabel = std::make_shared<UILabel>(CGRectMake(140, 60, 80, 0));
    rankingLabel->setHidden(true);
    content->addSubview(rankingLabel);
    noticeImageView = std::make_shared<UIImageView>(CGRectMake(width - 95, 8, 9, 9));
    noticeImageView->setImage(UIImage::imageNamed("hongdian"));
    content->addSubview(noticeImageView);
    headImageView = std::make_shared<UIImageView>(CGRectMake(width - 70, 8, 50, 40));
    content->addSubview(headImageView);

    // The buttons divide testView's width. On a screen 378 wide a third is 120, so they start at
    // 9, 129 and 249 and end at 369, level with testView's right edge.
    CGFloat third = (width - 18) / 3;
    commentBtn = std::make_shared<HorizontalImageButton>(CGRectMake(9, kButtonsTop, third, 44));
    commentBtn->setType(HorizontalImageButton::Comment);
    commentBtn->setStyle(0);
    collectBtn = std::make_shared<UIButton>(CGRectMake(9 + third, kButtonsTop, third, 44));
    collectBtn->setImage(UIImage::imageNamed("shoucangkong"), UIControlStateNormal);
    // The filled picture belongs to the selected state, so setSelected alone switches between
    // stored and not stored.
    collectBtn->setImage(UIImage::imageNamed("shoucangshixin"), UIControlStateSelected);
    clickBtn = std::make_shared<HorizontalImageButton>(CGRectMake(9 + 2 * third, kButtonsTop, third, 44));
    clickBtn->setType(HorizontalImageButton::Praise);
    clickBtn->setStyle(0);
    // The array's element type is the base class, which lets the two HorizontalImageButtons and
    // the plain button share one loop.
    for (const auto& button : std::array<std::shared_ptr<UIButton>, 3>{commentBtn, collectBtn, clickBtn})
        content->addSubview(button);
    // The buttons live inside the row, so the row outlives every tap on them.
    auto act = [this](void (TestingTableViewCell::*action)()) {
        return [this, action](const std::shared_ptr<UIControl>&) { (this->*action)(); };
    };
    commentBtn->addTarget(nullptr, act(&TestingTableViewCell::commentAction), UIControlEventTouchUpInside);
    collectBtn->addTarget(nullptr, act(&TestingTableViewCell::collectAction), UIControlEventTouchUpInside);
    clickBtn->addTarget(nullptr, act(&TestingTableViewCell::clickAction), UIControlEventTouchUpInside);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

// State 0 gives "xie" and 3 gives "yipinggu". No state, or one outside 0 to 3, gives a null image,
// so the bounds test must stay ahead of the array access.
UIImagePtr TestingTableViewCell::stateImage(std::optional<int> state) {
    static const std::array<const char*, 4> kIcons = {"xie", "yiguoqi", "pinggu", "yipinggu"};
    if (!state || *state < 0 || *state >= static_cast<int>(kIcons.size())) return nullptr;
    return UIImage::imageNamed(kIcons[static_cast<size_t>(*state)]);
}

void TestingTableViewCell::bindDetailModel(const Value& item) {
    bindModel(item);
}

void TestingTableViewCell::bindModel(const Value& item) {
    // Stored before the kind is known, because the button actions read the item from here. An item
    // of unknown kind leaves the views as they were, and the buttons then find nothing to act on.
    myDataList = item;
    // Null when the owner is gone or is not a class page; the class name passed on is then empty.
    auto classDetail = std::dynamic_pointer_cast<MyClassDetailViewModel>(myViewModel.lock());
    std::optional<TestRow> row = rowOf(item, classDetail ? classDetail->name : "");
    if (!row) return;
    titleLabel->setText(row->title);
    limitLabel->setText(row->limit);
    noticeImageView->setHidden(row->read);
    headImageView->setImage(stateImage(row->state));
    logoImageView->setImage(row->badge);
    subjectLabel->setText(row->word);
    if (item.objectAs<MyClassDetailModel>()) {
        logoImageView->layer().cornerRadius = 12;
        logoImageView->setClipsToBounds(true);
        logoImageView->setBackgroundColor(UIColor::redColor());
    }
    for (const auto& button : std::array<std::shared_ptr<UIButton>, 3>{commentBtn, collectBtn, clickBtn})
        button->setHidden(!row->buttons);
    // Clamped before the cast, since a negative count would turn into a huge unsigned one: -1
    // would become 18446744073709551615.
    commentBtn->setAmount(static_cast<uint64_t>(std::max<int64_t>(row->commentedCount, 0)));
    clickBtn->setAmount(static_cast<uint64_t>(std::max<int64_t>(row->praisedCount, 0)));
    clickBtn->setIsSelect(row->hasPraised);
    collectBtn->setSelected(row->hasStored);
    durationLabel->setText("");
    rankingLabel->setText("");
}

void TestingTableViewCell::commentAction() {
    logLine("点击评论按钮");
    auto owner = myViewModel.lock();
    if (!owner || std::holds_alternative<std::monostate>(actingItemOf(myDataList))) return;
    // Every list that shows the button takes the counters back, the channel page too, so the
    // comments open wherever a person can tap it.
    auto screen = responderOfType<ItemListScreen>(*this);
    if (!screen) return;
    // The screen's fields are set before the command runs, so the screen already knows the row and
    // the item when the comments open. The command receives the same interactiveModel object that
    // the screen keeps.
    screen->currentIndexPath = indexPath;
    screen->openedItem = myDataList.object();
    screen->interactiveModel = ViewInteractiveModel::initWithObject(myDataList.object());
    owner->commentCommand->execute(Value::Dictionary{{"dataListModel", myDataList},
                                                     {"interactiveModel", Value(screen->interactiveModel)}});
}

void TestingTableViewCell::collectAction() {
    auto owner = myViewModel.lock();
    ActingItem item = actingItemOf(myDataList);
    // Checked before the owner's request model is dereferenced below.
    if (!owner || !owner->collectRequestModel) return;
    auto& request = *owner->collectRequestModel;
    bool stored = false;
    // Fills the request that the owner holds, overwriting the fields left by an earlier tap. If
    // the item is not of an acting kind the callback does not run, and the request stays
    // untouched.
    bool acting = withItem(item, [&](const auto& m) {
        TestActionFields fields = testActionFieldsOf(m);
        request.code = fields.code;
        request.from = fields.from;
        request.fileId = fields.fileId;
        request.fileType = StudyValues::kTestFileTypeText;
        stored = fieldNumber(m.hasStored) != 0;
    });
    if (!acting) return;
    // A tap reverses the current state: 0 for an item already stored, 1 for one that is not.
    request.method = stored ? 0 : 1;
    // The callback keeps its own copy of `item`, which shares the model. The cell may show another
    // item by the time the outcome arrives, so reading myDataList then could update the wrong one.
    RowItemActions::runFavourite(*owner->collectCommand, owner->collectRequestModel, collectBtn,
                                 [item](RowItemActions::Outcome outcome) {
                                     withItem(item,
                                              [&](auto& m) { RowItemActions::storeFavourite(m, outcome); });
                                 });
}

// Follows the same steps as collectAction, with the owner's praise request and command.
void TestingTableViewCell::clickAction() {
    auto owner = myViewModel.lock();
    ActingItem item = actingItemOf(myDataList);
    if (!owner || !owner->praiseRequestModel) return;
    auto& request = *owner->praiseRequestModel;
    bool praised = false;
    bool acting = withItem(item, [&](const auto& m) {
        TestActionFields fields = testActionFieldsOf(m);
        // The praise request names its fields differently: the file id goes into sourceid and the
        // source into attribute.
        request.sourceid = fields.fileId;
        request.sourcefiletype = StudyValues::kTestFileTypeText;
        request.attribute = fields.from;
        praised = fieldNumber(m.hasPraised) != 0;
    });
    if (!acting) return;
    // As with favourites, 1 gives the praise and 0 takes it back.
    request.method = praised ? 0 : 1;
    RowItemActions::runPraise(*owner->clickCommand, owner->praiseRequestModel, clickBtn,
                              [item](RowItemActions::Outcome outcome) {
                                  // Writes the outcome to the model that was tapped, held by the
                                  // captured copy, whatever the row shows by then.
                                  withItem(item, [&](auto& m) { RowItemActions::storePraise(m, outcome); });
                              });
}
