/*
 * Builds one teacher's page by hand and lists the teacher's classes in a table with one section
 * per class. A tap on a tab writes isInClass in the view model and recolours the tabs; a new value
 * of currentDataSource reloads the table and shows or hides the empty notice. While the request
 * runs, the tabs ignore taps and a loading indicator is shown on the table. The table methods read
 * the view model's current list afresh at each call, so this controller keeps no copy of it.
 */
#include "Controllers/MyTeachers/MyTeacherDetailViewController.h"

#include <algorithm>

#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/MyClassTableViewCell.h"

namespace {

// Opened from the user centre the page starts below the navigation bar.
constexpr const char* kFromUserCentre = "1";
constexpr CGFloat kTeacherDetailBarHeight = 64;
constexpr CGFloat kChatButtonHeight = 44;

}  // namespace

void MyTeacherDetailViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    auto model = viewModel();
    if (model->flag) {
        // The bar belongs to the navigation controller and is shared with the other screens in its
        // stack.
        if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
    }
    buildViews();
    // 37 is half of the portrait's side of 74, which makes it a circle; clipping cuts the picture
    // to that shape.
    portraitImageView->layer().cornerRadius = 37;
    portraitImageView->setClipsToBounds(true);
    // Name and portrait are taken from the teacher already in the view model, so they do not wait
    // for the request.
    if (model->myTeacher) {
        portraitImageView->setImageWithURL(model->myTeacher->portraitUrl.value_or(""));
        teacherNameLabel->setText(model->myTeacher->name.value_or(""));
    }
    model->requestDataCommand->execute();
    myTableView->registerClass<MyClassTableViewCell>(MyClassTableViewCell::kIdentifier);
    myTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    myTableView->setAllowsSelection(false);
    myTableView->setBackgroundColor(view()->backgroundColor());
    // The page opens on the "未开课" tab. The call colours labels and lines that buildViews has
    // created, so it cannot come earlier.
    selectTab(false);
    backGroundLabelView = std::make_shared<BacgroundLabelView>(CGRectZero);
    backGroundLabelView->setTipString("暂无班级");
    backGroundLabelView->setHidden(true);
    // As a subview of the table, the notice is placed in the table's coordinates and shares its
    // area.
    myTableView->addSubview(backGroundLabelView);
    // The table, the notice and the button were created with empty frames; this call sizes them at
    // once. It needs the notice to exist, so it stays last.
    viewWillLayoutSubviews();
}

// Gives the table what is left between the top panel and the chat button. With a view 667 high and
// a panel ending at 150, the table gets 667 - 150 - 44 = 473. A view too short for both gives 0,
// not a negative height.
void MyTeacherDetailViewController::viewWillLayoutSubviews() {
    KAVOViewController::viewWillLayoutSubviews();
    CGSize size = view()->bounds().size;
    CGFloat tableTop = CGRectGetMaxY(secondView->frame());
    CGFloat tableHeight = std::max<CGFloat>(0, size.height - tableTop - kChatButtonHeight);
    myTableView->setFrame(CGRect{{0, tableTop}, {size.width, tableHeight}});
    backGroundLabelView->setFrame(CGRect{{0, 0}, {size.width, tableHeight}});
    beginChatButton->setFrame(CGRect{{0, size.height - kChatButtonHeight}, {size.width, kChatButtonHeight}});
}

void MyTeacherDetailViewController::buildViews() {
    CGSize screen = UIScreen::mainScreen().bounds().size;
    CGFloat top = viewModel()->resource == kFromUserCentre ? kTeacherDetailBarHeight : 0;
    view()->setBackgroundColor(UIColor::colorWithRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1));
    // The panel's 150 is used up by its contents: the name ends at 88 + 20 = 108, and the tabs run
    // from 112 to 112 + 38 = 150. Changing one of these heights means changing the others.
    secondView = std::make_shared<UIView>(CGRect{{0, top}, {screen.width, 150}});
    secondView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(secondView);
    portraitImageView = std::make_shared<UIImageView>(CGRect{{(screen.width - 74) / 2, 10}, {74, 74}});
    teacherNameLabel = std::make_shared<UILabel>(CGRect{{0, 88}, {screen.width, 20}});
    teacherNameLabel->setTextAlignment(NSTextAlignment::Center);
    secondView->addSubview(portraitImageView);
    secondView->addSubview(teacherNameLabel);
    CGFloat half = screen.width / 2;
    // Each call also fills the label and line members passed to it, which selectTab needs later.
    noClassView = makeTab({{0, 112}, {half, 38}}, "未开课", noClassLabel, noClassLine, false);
    inClassView = makeTab({{half, 112}, {half, 38}}, "上课中", inClassLabel, inClassLine, true);
    myTableView = std::make_shared<UITableView>(CGRectZero, UITableViewStyle::Plain);
    auto self = std::static_pointer_cast<MyTeacherDetailViewController>(shared_from_this());
    myTableView->setDataSource(self);
    myTableView->setDelegate(self);
    view()->addSubview(myTableView);
    beginChatButton = std::make_shared<UIButton>(CGRectZero, UIButtonType::Custom);
    beginChatButton->setTitle("发起聊天", UIControlStateNormal);
    beginChatButton->setBackgroundColor(selectedColor);
    // The controller owns the button, so a strong capture in its action would keep the page alive.
    std::weak_ptr<MyTeacherDetailViewController> weak = self;
    beginChatButton->addTarget(
        nullptr,
        [weak](const std::shared_ptr<UIControl>&) {
            if (auto screen = weak.lock()) screen->beginChat();
        },
        UIControlEventTouchUpInside);
    view()->addSubview(beginChatButton);
}

std::shared_ptr<UIView> MyTeacherDetailViewController::makeTab(CGRect frame, const std::string& title,
                                                               std::shared_ptr<UILabel>& label,
                                                               std::shared_ptr<UIView>& line, bool inClass) {
    auto tab = std::make_shared<UIView>(frame);
    label = std::make_shared<UILabel>(CGRect{{0, 0}, {frame.size.width, 36}});
    label->setText(title);
    label->setTextAlignment(NSTextAlignment::Center);
    line = std::make_shared<UIView>(CGRect{{0, 36}, {frame.size.width, 2}});
    line->setBackgroundColor(selectedColor);
    tab->addSubview(label);
    tab->addSubview(line);
    // The tab is owned by the page and owns its recogniser, so the handler must not own the page
    // in turn.
    std::weak_ptr<MyTeacherDetailViewController> weak =
        std::static_pointer_cast<MyTeacherDetailViewController>(shared_from_this());
    tab->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
        [weak, inClass](const std::shared_ptr<UIGestureRecognizer>&) {
            if (auto self = weak.lock()) self->selectTab(inClass);
        }));
    secondView->addSubview(tab);
    return tab;
}

// Records the choice in the view model, then sets the colour and line of both tabs, so exactly one
// looks selected whatever was shown before. Both tabs must have been built.
void MyTeacherDetailViewController::selectTab(bool inClass) {
    viewModel()->isInClass.set(inClass);
    inClassLabel->setTextColor(inClass ? selectedColor : unSelectedColor);
    noClassLabel->setTextColor(inClass ? unSelectedColor : selectedColor);
    inClassLine->setHidden(!inClass);
    noClassLine->setHidden(inClass);
}

void MyTeacherDetailViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    std::weak_ptr<MyTeacherDetailViewController> weak =
        std::static_pointer_cast<MyTeacherDetailViewController>(shared_from_this());
    // UIKit may be touched only on the main thread, hence deliverOnMain. The delivered list is
    // ignored; isEmpty and the table methods read the current one.
    disposeBag.add(viewModel()->currentDataSource.signal().deliverOnMain().subscribeNext(
        [weak](const MyTeacherDetailViewModel::Classes&) {
            auto self = weak.lock();
            if (!self) return;
            self->backGroundLabelView->setHidden(!self->isEmpty());
            self->myTableView->reloadData();
        }));
    disposeBag.add(viewModel()->requestDataCommand->executing().subscribeNext([weak](bool executing) {
        auto self = weak.lock();
        if (!self) return;
        // With both tabs locked, a tap cannot change isInClass in the middle of a load.
        self->noClassView->setUserInteractionEnabled(!executing);
        self->inClassView->setUserInteractionEnabled(!executing);
        if (executing) {
            KAVOHudUtils::shareInstance().toggleLoadingInView(self->myTableView, 1);
            // Until the request ends, an empty list does not mean that the teacher has no classes.
            self->backGroundLabelView->setHidden(true);
            return;
        }
        // Decided again here because the notice was hidden at the start, and a request that leaves
        // the list unchanged need not trigger the other subscription.
        self->backGroundLabelView->setHidden(!self->isEmpty());
        KAVOHudUtils::shareInstance().hideLoadingInView(self->myTableView);
    }));
}

// A list that was never set counts as empty, just like one without entries.
bool MyTeacherDetailViewController::isEmpty() const {
    const auto& classes = viewModel()->currentDataSource.get();
    return !classes || classes->empty();
}

// Does nothing without a teacher or a navigation controller to push onto. A missing id or name is
// passed on as an empty string.
void MyTeacherDetailViewController::beginChat() {
    auto teacher = viewModel()->myTeacher;
    auto navigation = navigationController();
    if (!teacher || !navigation) return;
    auto chat = std::make_shared<PrivateConversationViewController>();
    chat->conversationType = ChatConversationType::Private;
    chat->targetId = teacher->rongYunId.value_or("");
    chat->userName = teacher->name.value_or("");
    chat->setTitle(teacher->name.value_or(""));
    navigation->pushViewController(chat, true);
}

// Classes are sections, not rows: with one row in each, the 10-point section headers become the
// gaps between the classes.
int MyTeacherDetailViewController::numberOfSectionsInTableView(UITableView&) {
    const auto& classes = viewModel()->currentDataSource.get();
    return classes ? static_cast<int>(classes->size()) : 0;
}

int MyTeacherDetailViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    return 1;
}

std::shared_ptr<UITableViewCell> MyTeacherDetailViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<MyClassTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(MyClassTableViewCell::kIdentifier, indexPath));
    const auto& classes = viewModel()->currentDataSource.get();
    // An index beyond the current list leaves the cell unfilled instead of reading past the end.
    if (classes && indexPath.section < static_cast<int>(classes->size()))
        cell->setMyClassForTeacher(*(*classes)[static_cast<size_t>(indexPath.section)]);
    return cell;
}

// Uses the same bounds check as the cell method and falls back to 117. Otherwise the height
// depends on the class's three texts; on a 320-wide screen the widths passed are 218 and 226.
CGFloat MyTeacherDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                        const NSIndexPath& indexPath) {
    const auto& classes = viewModel()->currentDataSource.get();
    if (!classes || indexPath.section >= static_cast<int>(classes->size())) return 117;
    const MyClassForTeacher& schoolClass = *(*classes)[static_cast<size_t>(indexPath.section)];
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    return MyClassTableViewCell::rowHeight(schoolClass.itemClassName.value_or(""),
                                           schoolClass.printAddress.value_or(""),
                                           schoolClass.printTime.value_or(""), width - 102, width - 94, 117);
}

CGFloat MyTeacherDetailViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    return 10;
}
