#include "Views/TestingTableViewCell.h"

#include <array>

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOUtil.h"
#include "View-Models/Testing/TestState.h"
#include "Views/ListUniversalTableViewCell.h"

namespace {

UIColor rgb(int r, int g, int b) {
    return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

std::string text(const std::optional<std::string>& value) {
    return value.value_or("");
}

std::string shownDate(const std::string& timeText) {
    std::optional<Date> date = KAVOUtil::convertTimeFromString(timeText);
    return date ? DateFormatter("yyyy/MM/dd").stringFromDate(*date) : "";
}

// The row's fields, whichever kind of item it shows.
struct TestRow {
    std::string title;
    std::string period;
    bool read = false;
    std::optional<int> state;
    bool classBadge = false;
    std::string className;
    std::string keyColor;
    std::string keyWord;
    int64_t commentedCount = 0;
    int64_t praisedCount = 0;
    bool hasStored = false;
    bool hasPraised = false;
    bool showsButtons = true;
};

// A class's test and a favourite test, which their own screens bind.
std::optional<TestRow> detailRowOf(const Value& item) {
    if (auto material = item.objectAs<MyClassDetailModel>()) {
        return TestRow{text(material->fileName),
                       text(material->endDate),
                       material->isView.value_or(0) != 0,
                       getState(material->endDate, material->isView.value_or(0)),
                       true,
                       text(material->itemClassName),
                       "",
                       "",
                       material->commentedCount.value_or(0),
                       material->praisedCount.value_or(0),
                       material->hasStored.value_or(0) != 0,
                       material->hasPraised.value_or(0) != 0};
    }
    if (auto favourite = item.objectAs<MyFileStore>()) {
        TestRow row{
            text(favourite->fileName),          testPeriod(favourite->createdDate, favourite->endDate),
            favourite->isView.value_or(0) != 0, getState(favourite->endDate, favourite->isView.value_or(0)),
            favourite->attribute == "class",    text(favourite->itemClassName),
            text(favourite->keyColor),          text(favourite->keyWord)};
        row.showsButtons = false;
        return row;
    }
    return std::nullopt;
}

// A channel's test, as the followed channels' list or the channel's own page gives it.
template <class File>
TestRow channelFileRow(const File& file) {
    return TestRow{text(file.fileName),
                   testPeriod(file.beginDate, file.endDate),
                   file.isView.value_or(0) != 0,
                   getState(file.endDate, file.isView.value_or(0)),
                   false,
                   "",
                   file.keyColor ? std::to_string(*file.keyColor) : "",
                   text(file.keyWord),
                   file.commentedCount.value_or(0),
                   file.praisedCount.value_or(0),
                   file.hasStored.value_or(0) != 0,
                   file.hasPraised.value_or(0) != 0};
}

std::optional<TestRow> rowOf(const Value& item) {
    if (auto exam = item.objectAs<ExamListModel>()) {
        int64_t done = Value(text(exam->isRead)).integer();
        return TestRow{text(exam->examName),
                       testPeriod(exam->beginDate, exam->endDate),
                       done != 0,
                       getState(exam->endDate, done),
                       exam->attribute == "class",
                       text(exam->classname),
                       text(exam->keyColor),
                       text(exam->keyWord),
                       exam->commentedCount.value_or(0),
                       exam->praisedCount.value_or(0),
                       exam->hasStored.value_or(0) != 0,
                       exam->hasPraised.value_or(0) != 0};
    }
    if (auto file = item.objectAs<SubscribeDetailModel>()) return channelFileRow(*file);
    if (auto file = item.objectAs<DataWithNoBindModel>()) return channelFileRow(*file);
    return detailRowOf(item);
}

}  // namespace

std::string testPeriod(const std::optional<std::string>& beginDate,
                       const std::optional<std::string>& endDate) {
    if (!beginDate || !endDate) return "";
    return shownDate(*beginDate) + "-" + shownDate(*endDate);
}

TestingTableViewCell::TestingTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    layOut();
}

void TestingTableViewCell::layOut() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto content = contentView();
    testContentView = std::make_shared<UIView>(CGRectMake(0, 0, width, kRowHeight));
    testContentView->setBackgroundColor(rgb(236, 236, 236));
    content->addSubview(testContentView);
    testView = std::make_shared<UIView>(CGRectMake(9, 0, width - 18, kRowHeight));
    testView->layer().borderWidth = 0.3;
    testView->layer().borderColor = rgb(197, 197, 197);
    testView->layer().cornerRadius = 3;
    testView->setClipsToBounds(true);
    testView->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(testView);

    logoImageView = std::make_shared<UIImageView>(CGRectMake(18, 8, 30, 30));
    content->addSubview(logoImageView);
    subjectLabel = std::make_shared<UILabel>(CGRectMake(18, 8, 30, 30));
    subjectLabel->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(subjectLabel);
    titleLabel = std::make_shared<UILabel>(CGRectMake(56, 8, width - 130, 21));
    titleLabel->setFont(UIFont::systemFontOfSize(15));
    content->addSubview(titleLabel);
    limitLabel = std::make_shared<UILabel>(CGRectMake(56, 32, width - 130, 18));
    limitLabel->setFont(UIFont::systemFontOfSize(12));
    content->addSubview(limitLabel);
    durationLabel = std::make_shared<UILabel>(CGRectMake(56, 50, 80, 0));
    durationLabel->setHidden(true);
    content->addSubview(durationLabel);
    rankingLabel = std::make_shared<UILabel>(CGRectMake(140, 50, 80, 0));
    rankingLabel->setHidden(true);
    content->addSubview(rankingLabel);
    noticeImageView = std::make_shared<UIImageView>(CGRectMake(width - 95, 8, 9, 9));
    noticeImageView->setImage(UIImage::imageNamed("hongdian"));
    content->addSubview(noticeImageView);
    headImageView = std::make_shared<UIImageView>(CGRectMake(width - 70, 8, 50, 40));
    content->addSubview(headImageView);

    CGFloat third = (width - 18) / 3;
    commentBtn = std::make_shared<HorizontalImageButton>(CGRectMake(9, 56, third, 44));
    commentBtn->setType(HorizontalImageButton::Comment);
    commentBtn->setStyle(0);
    collectBtn = std::make_shared<UIButton>(CGRectMake(9 + third, 56, third, 44));
    collectBtn->setImage(UIImage::imageNamed("shoucangkong"), UIControlStateNormal);
    collectBtn->setImage(UIImage::imageNamed("shoucangshixin"), UIControlStateSelected);
    clickBtn = std::make_shared<HorizontalImageButton>(CGRectMake(9 + 2 * third, 56, third, 44));
    clickBtn->setType(HorizontalImageButton::Praise);
    clickBtn->setStyle(0);
    for (const auto& button : std::array<std::shared_ptr<UIButton>, 3>{commentBtn, collectBtn, clickBtn})
        content->addSubview(button);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

UIImagePtr TestingTableViewCell::stateImage(std::optional<int> state) {
    static const std::array<const char*, 4> kIcons = {"xie", "yiguoqi", "pinggu", "yipinggu"};
    if (!state || *state < 0 || *state >= static_cast<int>(kIcons.size())) return nullptr;
    return UIImage::imageNamed(kIcons[static_cast<size_t>(*state)]);
}

void TestingTableViewCell::bindModel(const Value& item) {
    myDataList = item;
    std::optional<TestRow> row = rowOf(item);
    if (!row) return;
    titleLabel->setText(row->title);
    limitLabel->setText(row->period);
    noticeImageView->setHidden(row->read);
    headImageView->setImage(stateImage(row->state));
    if (row->classBadge) {
        logoImageView->setImage(KAVOUtil::returnImageByClassName(row->className));
        subjectLabel->setText(KAVOUtil::returnSujectByClassName(row->className));
    } else {
        logoImageView->setImage(ListUniversalTableViewCell::makeSubscribeImageWithType(Value(row->keyColor)));
        subjectLabel->setText(row->keyWord);
    }
    commentBtn->setAmount(static_cast<uint64_t>(std::max<int64_t>(row->commentedCount, 0)));
    clickBtn->setAmount(static_cast<uint64_t>(std::max<int64_t>(row->praisedCount, 0)));
    clickBtn->setIsSelect(row->hasPraised);
    collectBtn->setSelected(row->hasStored);
    for (const auto& button : std::array<std::shared_ptr<UIButton>, 3>{commentBtn, collectBtn, clickBtn})
        button->setHidden(!row->showsButtons);
    durationLabel->setText("");
    rankingLabel->setText("");
}
