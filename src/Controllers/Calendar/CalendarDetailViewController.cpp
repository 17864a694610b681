/*
 * Shows one calendar event as six lines of text, with a button that leads to the class's place on
 * a map. The labels are filled once from the event when the view loads. A tap goes through popMap,
 * which asks the server for the class by its code, and showPlace then either hands the place to
 * the map or shows a message why it cannot.
 */
#include "Controllers/Calendar/CalendarDetailViewController.h"

#include "Categories/DateUtil.h"
#include "Categories/Network/KAVOEngine.h"
#include "Models/Classes/ClassPlace.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/OpenURLManager.h"

namespace {

constexpr CGFloat kMargin = 15;
constexpr CGFloat kLessonRowHeight = 30;
constexpr CGFloat kFirstRowY = 80;

// A missing date gives an empty text, so format is called only with a real date and a line such as
// the start time keeps just its caption.
std::string dateText(const std::optional<Date>& date, std::string (*format)(Date)) {
    return date ? format(*date) : "";
}

}  // namespace

CalendarDetailViewController::CalendarDetailViewController(std::shared_ptr<CalendarDetailViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void CalendarDetailViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    const CalendarEvent& event = *detailViewModel()->event;
    // The list holds the addresses of the members, so the loop below creates the labels in place.
    // Its order is the order on the screen, and a label left out would still be null when its text
    // is set.
    std::vector<std::shared_ptr<UILabel>*> rows = {&classNameLabel, &addressLabel,   &lessonNumberLabel,
                                                   &timeLabel,      &timeBeginLabel, &timeEndLabel};
    // The rows start at 80 and step by 30, so the address is at 110 and the end time at 230. On a
    // screen 320 wide each is 320 - 30 - 44 = 246 wide, which keeps the right-hand 44 points free
    // for the map button.
    CGFloat y = kFirstRowY;
    for (auto* row : rows) {
        *row = std::make_shared<UILabel>(CGRectMake(kMargin, y, width - 2 * kMargin - 44, kLessonRowHeight));
        view()->addSubview(*row);
        y += kLessonRowHeight;
    }
    classNameLabel->setFont(UIFont::boldSystemFontOfSize(18));
    classNameLabel->setText(event.ClassName);
    addressLabel->setText("地点 : " + event.PrintAddress);
    lessonNumberLabel->setText("课次 : " + event.LessonNo);
    timeLabel->setText(dateText(event.dateDay, stringDayOfDate));
    timeBeginLabel->setText("开始时间 : " + dateText(event.dateTimeBegin, stringTimeOfDate));
    timeEndLabel->setText("结束时间 : " + dateText(event.dateTimeEnd, stringTimeOfDate));

    mapButton = UIButton::buttonWithType(UIButtonType::Custom);
    // Starts level with the address row, at y 110. On a screen 320 wide its x is 320 - 15 - 44 =
    // 261, exactly where the labels end (15 + 246).
    mapButton->setFrame(CGRectMake(width - kMargin - 44, kFirstRowY + kLessonRowHeight, 44, 44));
    mapButton->setImage(UIImage::imageNamed("map"), UIControlStateNormal);
    auto self = std::static_pointer_cast<CalendarDetailViewController>(shared_from_this());
    mapButton->addTarget(self, &CalendarDetailViewController::pointButtonClick, UIControlEventTouchUpInside);
    view()->addSubview(mapButton);
}

void CalendarDetailViewController::pointButtonClick() {
    popMap(detailViewModel()->event->ClassCode);
}

void CalendarDetailViewController::popMap(const std::string& classCode) {
    // The answer may come after the page has closed, so both callbacks hold it weakly and then
    // show nothing.
    std::weak_ptr<CalendarDetailViewController> weak =
        std::static_pointer_cast<CalendarDetailViewController>(shared_from_this());
    KAVOEngine::shareManager().gainClassInfo(
        classCode,
        [weak](int, int resultCode, const Value& message, const Value& payload) {
            if (auto self = weak.lock()) self->showPlace(resultCode, message, payload);
        },
        [weak](int, const HttpError&) {
            if (weak.lock()) KAVOHudUtils::shareInstance().toggleMessage("班级地址获取失败");
        });
}

void CalendarDetailViewController::showPlace(int resultCode, const Value& message, const Value& payload) {
    // Only code 1 carries a usable payload; any other is a refusal, told in the server's own
    // message.
    if (resultCode != 1) {
        KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
        return;
    }
    auto place = classPlaceOf(payload);
    // The request can succeed and still give no place, in which case the map is not opened.
    if (!place) {
        KAVOHudUtils::shareInstance().toggleMessage("未定位到班级地址");
        return;
    }
    // A null address is passed on as no address at all instead of being read as a string.
    const Value& address = payload["printAddress"];
    OpenURLManager::callMapShowPathFromCurrentLocationTo(
        *place, address.isNull() ? std::nullopt : std::optional<std::string>(address.string()));
}
