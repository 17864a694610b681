/*
 * Builds the month view and the day view on top of each other and keeps three things in step:
 * which one is visible, the icon on the right button, and currentStatus. Input comes from the two
 * buttons, the date picker callbacks and two notifications. A chosen day is written to the shared
 * CalendarManage, and a tapped lesson becomes a detail view model pushed through the services.
 * Lesson marks are looked up in the view model's datesToMark whenever the month view asks for
 * them.
 */
#include "Controllers/Calendar/CalendarViewController.h"

#include "Categories/DateUtil.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "View-Models/Calendar/CalendarDetailViewModel.h"
#include "View-Models/Calendar/CalendarManage.h"

namespace {

// These positions must match the order in which viewDidLoad fills arrayCalendars.
constexpr size_t kMonthIndex = 0;
constexpr size_t kDayIndex = 1;
constexpr const char* kDayImage = "liebiao";
constexpr const char* kMonthImage = "yue";

std::shared_ptr<UIButton> imageBarButton(const char* imageName) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, 30, 44));
    button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    return button;
}

}  // namespace

// The buttons are made here and not in viewDidLoad, so they can be shown elsewhere before this
// view loads. Each bar item wraps its button, so the buttons must stay declared before the items
// in the class: members are initialised in declaration order.
CalendarViewController::CalendarViewController(std::shared_ptr<CalendarViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)),
      leftButton(imageBarButton("jin")),
      rightButton(imageBarButton(kDayImage)),
      leftBarButtonItem(std::make_shared<UIBarButtonItem>(leftButton)),
      rightBarButtonItem(std::make_shared<UIBarButtonItem>(rightButton)) {}

void CalendarViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    setEdgesForExtendedLayout(UIRectEdgeNone);
    setAutomaticallyAdjustsScrollViewInsets(false);
    auto self = std::static_pointer_cast<CalendarViewController>(shared_from_this());
    // The observers are members of this screen, so their callbacks hold it weakly; a strong
    // pointer could keep the screen alive through its own observers.
    std::weak_ptr<CalendarViewController> weak = self;
    datesObserver_ = NotificationCenter::defaultCenter().addObserver(
        CalendarViewModel::kDatesComeIn, nullptr, [weak](const Notification&) {
            if (auto screen = weak.lock()) screen->viewModelDatesToMarkChanged();
        });
    lessonObserver_ = NotificationCenter::defaultCenter().addObserver(
        DayCalendarView::kLessonTapped, nullptr, [weak](const Notification& notification) {
            auto screen = weak.lock();
            // A notification whose object is null or not a CalendarEvent is ignored.
            auto event = std::dynamic_pointer_cast<CalendarEvent>(notification.object);
            if (screen && event) screen->cleanButtonClicked(event);
        });
    currentStatus = false;
    leftButton->addTarget(self, &CalendarViewController::calendarLeft, UIControlEventTouchUpInside);
    rightButton->addTarget(self, &CalendarViewController::calendarRight, UIControlEventTouchUpInside);
    // The month view has to come first, because the day view copies its frame. arrayCalendars must
    // be filled before bringToFront indexes it.
    _initMonthView();
    _initDayView();
    arrayCalendars = {monthView, dayView};
    bringToFront(kDayIndex);
}

void CalendarViewController::_initMonthView() {
    CGRect screen = UIScreen::mainScreen().bounds();
    Calendar gregorian(TimeZone::defaultTimeZone(), Locale::currentLocale());
    // On a screen 568 points high the view gets 568 - 64 - 44 = 460 points and reaches from y 64
    // to y 524.
    monthView = std::make_shared<CustomDatePickerView>(
        CGRectMake(0, 64, screen.size.width, screen.size.height - 64 - 44), gregorian);
    auto self = std::static_pointer_cast<CalendarViewController>(shared_from_this());
    monthView->setDelegate(self);
    monthView->setDataSource(self);
    view()->addSubview(monthView);
}

void CalendarViewController::_initDayView() {
    dayView = std::make_shared<DayCalendarView>(monthView->frame());
    dayView->setDictEvents(calendarViewModel()->datesToMark);
    view()->addSubview(dayView);
}

void CalendarViewController::viewWillAppear(bool animated) {
    setEdgesForExtendedLayout(UIRectEdgeTop);
    KAVOViewController::viewWillAppear(animated);
}

void CalendarViewController::viewWillDisappear(bool animated) {
    KAVOViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

// The index must be below arrayCalendars.size(), as the last line uses it unchecked.
void CalendarViewController::bringToFront(size_t index) {
    for (size_t i = 0; i < arrayCalendars.size(); ++i) arrayCalendars[i]->setHidden(i != index);
    view()->bringSubviewToFront(arrayCalendars[index]);
}

void CalendarViewController::calendarRight() {
    // The flag still describes the view before the tap. Going back to the day view leaves the
    // current date untouched.
    if (currentStatus) {
        rightButton->setImage(UIImage::imageNamed(kDayImage), UIControlStateNormal);
        currentStatus = false;
        bringToFront(kDayIndex);
        return;
    }
    rightButton->setImage(UIImage::imageNamed(kMonthImage), UIControlStateNormal);
    currentStatus = true;
    // The month view is moved to the current day before it is shown, so it opens on the day the
    // day view was using.
    Date current = CalendarManage::sharedManager().currentDate();
    monthView->scrollToDate(current, true);
    monthView->selectDate(current);
    bringToFront(kMonthIndex);
}

void CalendarViewController::calendarLeft() {
    // A hidden month view needs no scrolling here, since calendarRight positions it when it is
    // opened.
    if (currentStatus) {
        Date now = Date::now();
        monthView->scrollToDate(now, true);
        monthView->selectDate(now);
    }
    // Only year, month and day are passed on, not the time of day. The view in front stays the
    // same.
    DateComponents today = componentsOfCurrentDate();
    CalendarManage::sharedManager().setCurrentDate(
        dateWithYear(today.year.value_or(0), today.month.value_or(0), today.day.value_or(0)));
}

void CalendarViewController::viewModelDatesToMarkChanged() {
    monthView->reloadData();
}

// The event must not be null; the lesson observer checks that before calling.
void CalendarViewController::cleanButtonClicked(const CalendarEventPtr& event) {
    const auto& services = viewModel()->services();
    auto detail = create<CalendarDetailViewModel>(
        services, Value::Dictionary{{"title", event->ClassName}, {"event", event}});
    services->pushViewModel(detail, false);
}

bool CalendarViewController::datePickerViewShouldHighlightDate(DatePickerView&, Date) {
    return true;
}

bool CalendarViewController::datePickerViewShouldSelectDate(DatePickerView&, Date) {
    return true;
}

// Choosing a day does what the switch does on its way back: icon, flag and front view have to
// change together.
void CalendarViewController::datePickerViewDidSelectDate(DatePickerView&, Date date) {
    CalendarManage::sharedManager().setCurrentDate(date);
    rightButton->setImage(UIImage::imageNamed(kDayImage), UIControlStateNormal);
    currentStatus = false;
    bringToFront(kDayIndex);
}

bool CalendarViewController::hasLessonsOn(Date date) const {
    const auto& days = calendarViewModel()->datesToMark;
    // No map means no lessons. Only the key is tested, so a day stored with an empty list would
    // still count.
    return days && days->count(date) > 0;
}

bool CalendarViewController::datePickerViewShouldMarkDate(DatePickerView&, Date date) {
    return hasLessonsOn(date);
}

UIColor CalendarViewController::datePickerViewMarkImageColorForDate(DatePickerView&, Date date) {
    return hasLessonsOn(date) ? UIColor::colorWithRed(0.01, 0.6, 0.51, 1) : UIColor::whiteColor();
}
