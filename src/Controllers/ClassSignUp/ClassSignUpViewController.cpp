/*
 * Runs the sign-up screen around one list, the view model's dataSource. Typed or scanned codes,
 * classes picked on other screens and deletions all become commands on the model, and the table is
 * reloaded from the dataSource subscription alone. That subscription also resizes the list and the
 * confirm button through cartChanged. viewDidLoad has to create the views before bindViewModel
 * attaches handlers to them. Submitting collects the class codes for a pay page and clears the
 * stored records when that page reports that it has loaded.
 */
#include "Controllers/ClassSignUp/ClassSignUpViewController.h"

#include "Controllers/ClassSignUp/PayViewController.h"
#include "Models/CurrentAccount.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "View-Models/ClassSignUp/EnrolmentSchool.h"
#include "View-Models/ClassSignUp/MyTeacherListViewModel.h"
#include "View-Models/ClassSignUp/ScanCodeViewModel.h"
#include "Views/ClassSignUpTableViewCell.h"
#include "Views/EmptyListStyle.h"

namespace {

constexpr CGFloat kConfirmHeight = 50;
// The white top strip runs from y 64 down to here, which makes it 132 points high, and the table
// begins where it ends.
constexpr CGFloat kTableTop = 196;
// The cart page is always asked for at the enrolling school, with the app's source tags.
constexpr const char* kMartSource = "KAVO";
constexpr const char* kMartSourceExt = "iOS";

std::shared_ptr<UIButton> titledButton(CGRect frame, const std::string& title) {
    auto button = std::make_shared<UIButton>(frame);
    button->setTitle(title, UIControlStateNormal);
    return button;
}

}  // namespace

ClassSignUpViewController::ClassSignUpViewController(std::shared_ptr<ClassSignUpViewModel> viewModel)
    : KAVOViewController(viewModel) {
    // The base class gets a copy of the pointer and not a moved one, because the parameter is used
    // again here. The command runs before any view exists, so its result must reach the screen
    // through the model.
    viewModel->requestLocalDataCommand->execute();
}

// Relies on shared_from_this, so the screen must already be owned by a shared_ptr. Calling this
// from the constructor would throw.
std::weak_ptr<ClassSignUpViewController> ClassSignUpViewController::weakSelf() {
    return std::static_pointer_cast<ClassSignUpViewController>(shared_from_this());
}

void ClassSignUpViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    // Everything after this line uses views that layOut creates, so it has to come first.
    layOut();
    auto self = weakSelf().lock();

    searchClassView->layer().cornerRadius = 3;
    searchClassView->setClipsToBounds(true);
    searchClassView->layer().borderWidth = 1;
    searchClassView->layer().borderColor = UIColor::colorWithRGB255(214, 214, 219);
    classNoTextField->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    classNoTextField->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
    // Fires on each edit of the text, which lets textFieldClick show or hide the scan button while
    // the user types.
    classNoTextField->addTarget(self, &ClassSignUpViewController::textFieldClick,
                                UIControlEventEditingChanged);

    tableView->registerClass<ClassSignUpTableViewCell>(ClassSignUpTableViewCell::kReuseIdentifier);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    EmptyDataSetView::attach(tableView, std::static_pointer_cast<EmptyDataSetSource>(self),
                             std::static_pointer_cast<EmptyDataSetDelegate>(self));

    auto tap = std::make_shared<UITapGestureRecognizer>([weak = weakSelf()](const auto&) {
        if (auto screen = weak.lock()) screen->viewTap();
    });
    // Lets a tap that closes the keyboard still reach the button or row under it. With the default
    // setting, the recognizer would cancel that touch.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);

    badgeView = BadgeView::badgeViewWithParentView(classAmountLabel, BadgeView::Alignment::Center);
    badgeView->setBadgeTextFont(UIFont::fontWithName("Arial", 12));
    // cartChanged replaces this text with the real count at the first value from dataSource.
    badgeView->setBadgeText("10");
    isEdit = false;
}

// Places every view by frame from the view's current bounds. Later size changes are left to the
// autoresizing masks of the table and the confirm button, and to cartChanged, which computes both
// frames again.
void ClassSignUpViewController::layOut() {
    CGRect screen = view()->bounds();
    CGFloat width = screen.size.width;
    view()->setBackgroundColor(UIColor::colorWithRed(0.94, 0.94, 0.96, 1));
    topView = std::make_shared<UIView>(CGRectMake(0, 64, width, kTableTop - 64));
    topView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(topView);

    searchClassView = std::make_shared<UIView>(CGRectMake(10, 10, width - 20, 40));
    topView->addSubview(searchClassView);
    // At a width of 320 the box is 300 wide, the field covers 8 to 228 and the scan button 240 to
    // 292, so the two never overlap.
    classNoTextField = std::make_shared<UITextField>(CGRectMake(8, 5, width - 100, 30));
    classNoTextField->setPlaceholder("请输入班级编号");
    searchClassView->addSubview(classNoTextField);
    codeButton = titledButton(CGRectMake(width - 80, 5, 52, 30), "扫一扫");
    searchClassView->addSubview(codeButton);

    // The 30 points are the left, middle and right gaps of 10 each. At a width of 320 each button
    // is 145 wide, the first from 10 to 155 and the second from 165 to 310.
    CGFloat half = (width - 30) / 2;
    myTeacherClassButton = titledButton(CGRectMake(10, 60, half, 34), "按老师选班");
    searchClassButton = titledButton(CGRectMake(20 + half, 60, half, 34), "按条件选班");
    topView->addSubview(myTeacherClassButton);
    topView->addSubview(searchClassButton);

    hasSelectedClassLabel = std::make_shared<UILabel>(CGRectMake(10, 104, 70, 20));
    hasSelectedClassLabel->setText("已选班级");
    topView->addSubview(hasSelectedClassLabel);
    classAmountLabel = std::make_shared<UILabel>(CGRectMake(80, 104, 30, 20));
    topView->addSubview(classAmountLabel);
    editButton = titledButton(CGRectMake(width - 60, 100, 50, 28), "编辑");
    topView->addSubview(editButton);

    tableView = std::make_shared<UITableView>(CGRectMake(0, kTableTop, width, screen.size.height - kTableTop),
                                              UITableViewStyle::Plain);
    tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(tableView);
    // Starts with no height at the bottom edge, leaving the table the full space until cartChanged
    // finds classes in the cart.
    confirmButton = titledButton(CGRectMake(0, screen.size.height, width, 0), "确认报名");
    confirmButton->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    confirmButton->setBackgroundColor(UIColor::colorWithRGB255(89, 201, 173));
    view()->addSubview(confirmButton);
}

void ClassSignUpViewController::viewWillAppear(bool animated) {
    KAVOViewController::viewWillAppear(animated);
    // The bar belongs to the navigation controller and is shared with its other screens, so the
    // setting is applied again at each appearance.
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
}

// Needs the views from layOut, as it attaches to the buttons and its subscription writes to the
// badge and the table.
void ClassSignUpViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto weak = weakSelf();
    // Repeated equal values are dropped, which avoids needless reloads, and the rest are delivered
    // on the main thread because the handler changes views.
    disposeBag.add(viewModel()->dataSource.signal().distinctUntilChanged().deliverOnMain().subscribeNext(
        [weak](const std::optional<KAVOSections>& sections) {
            auto self = weak.lock();
            if (!self) return;
            // The list takes its new height first, so that the empty state centres in it.
            self->cartChanged(sections ? sections->size() : 0);
            self->tableView->reloadData();
            EmptyDataSetView::reloadEmptyDataSet(*self->tableView);
        }));
    auto self = weak.lock();
    codeButton->addTarget(self, &ClassSignUpViewController::openScanner, UIControlEventTouchUpInside);
    myTeacherClassButton->addTarget(self, &ClassSignUpViewController::openTeachers,
                                    UIControlEventTouchUpInside);
    editButton->addTarget(self, &ClassSignUpViewController::toggleEditing, UIControlEventTouchUpInside);
    confirmButton->addTarget(self, &ClassSignUpViewController::submit, UIControlEventTouchUpInside);
    searchClassButton->addTarget(self, &ClassSignUpViewController::openSearch, UIControlEventTouchUpInside);
}

// Receives the number of sections, which serves as the number of classes because each class has a
// section of its own. A missing list counts as 0, so it gives the same layout as an empty one.
void ClassSignUpViewController::cartChanged(size_t classCount) {
    bool empty = classCount == 0;
    badgeView->setBadgeText(empty ? "0" : std::to_string(classCount));
    badgeView->setHidden(empty);
    editButton->setHidden(empty);
    // An empty cart has nothing to edit; left on, editing would block the next classes' swipes.
    if (empty && isEdit) setEditing(false);
    // In a view 568 high, a cart with classes puts the button at y 518 and gives the table 568 -
    // 196 - 50 = 322 points. With an empty cart the button has no height and the table gets 372.
    confirmButtonConstraint = empty ? 0 : kConfirmHeight;
    confirmButton->setHidden(empty);
    CGRect screen = view()->bounds();
    confirmButton->setFrame(CGRectMake(0, screen.size.height - confirmButtonConstraint, screen.size.width,
                                       confirmButtonConstraint));
    tableView->setFrame(CGRectMake(0, kTableTop, screen.size.width,
                                   screen.size.height - kTableTop - confirmButtonConstraint));
}

// The scanner gets a fresh model on every opening and answers through its block. The block holds
// the cart model and the services weakly, so a scanner that is still open does not keep them
// alive.
void ClassSignUpViewController::openScanner() {
    auto scanner = create<ScanCodeViewModel>(viewModel()->services());
    std::weak_ptr<ClassSignUpViewModel> weakModel = viewModel();
    std::weak_ptr<KAVOViewModelServices> weakServices = viewModel()->services();
    scanner->block = [weakModel, weakServices](const std::string& text, bool success) {
        // A failed or empty scan is ignored and the scanner stays on screen. A usable one is
        // looked up first, and then the scanner is popped.
        if (!success || text.empty()) return;
        if (auto model = weakModel.lock()) model->requestCommand->execute(text);
        if (auto services = weakServices.lock()) services->popViewModelAnimated(true);
    };
    viewModel()->services()->pushViewModel(scanner, true);
}

void ClassSignUpViewController::openTeachers() {
    auto teachers = create<MyTeacherListViewModel>(viewModel()->services());
    // Set before the push, so that the picker has somewhere to send its choice from the start. The
    // chosen classes arrive in selectedMyTeacherClassArray.
    teachers->myTeacherClassViewModel->delegate =
        std::static_pointer_cast<MyTeacherClassSelectedProtocol>(weakSelf().lock());
    // The closure owns the services and the new model, so both are still there if it runs after
    // this method has returned.
    dispatchMain([services = viewModel()->services(), teachers] { services->pushViewModel(teachers, true); });
}

void ClassSignUpViewController::openSearch() {
    // Unlike the scanner and the teacher picker, this model is kept by the cart's own model, so
    // every opening shows the same object. Its result list reports back through confirmClassArray.
    auto conditions = viewModel()->queryTermsChooseViewModel;
    conditions->queryClassResultViewModel->delegate =
        std::static_pointer_cast<QueryClassResultProtocol>(weakSelf().lock());
    viewModel()->services()->pushViewModel(conditions, true);
}

void ClassSignUpViewController::toggleEditing() {
    setEditing(!editButton->isSelected());
}

// Keeps the three copies of the mode in step: the button's selected state, which toggleEditing
// reads, isEdit, which decides whether rows can be swiped, and the model's flag. Changing one of
// them alone would let them drift apart.
void ClassSignUpViewController::setEditing(bool editing) {
    editButton->setSelected(editing);
    isEdit = editing;
    viewModel()->setIsEditing(editing);
}

// The cart is emptied only once the cart page has loaded, so a page that fails to load leaves
// the classes where they were.
void ClassSignUpViewController::submit() {
    std::vector<std::string> codes;
    // A missing list is treated as an empty one, and an entry without a code is skipped. Three
    // entries of which one has no code therefore give two codes, in cart order.
    for (const Value& offered : viewModel()->dataList.get().value_or(Value::Array{})) {
        if (offered.contains(ClassKey::code)) codes.push_back(offered[ClassKey::code].string());
    }
    auto account = CurrentAccount::record();
    // With no current account, the page is given an empty account code.
    auto page = std::make_shared<PayViewController>(
        kEnrolmentSchoolId, account ? account->code : std::string(), codes, kMartSource, kMartSourceExt);
    std::weak_ptr<ClassSignUpViewModel> weakModel = viewModel();
    // Must be set before the page is pushed, or an early load could go unreported. The model is
    // held weakly, so the page does not extend its life.
    page->cartPageLoadedBlock = [weakModel] {
        if (auto model = weakModel.lock()) model->deleteAllRecordCommand->execute();
    };
    // Without a navigation controller the page is dropped unshown and the cart keeps its classes.
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void ClassSignUpViewController::selectedMyTeacherClassArray(const Value::Array& classes) {
    viewModel()->addRecordCommand->execute(classes);
}

void ClassSignUpViewController::confirmClassArray(const Value::Array& classes) {
    viewModel()->addRecordCommand->execute(classes);
}

// Takes the deletion of a swiped row and, as the cell owner's method, that of a card. The table is
// not touched here; it changes when dataSource publishes the new list.
void ClassSignUpViewController::deleteObjectAtIndexPath(const NSIndexPath& indexPath) {
    viewModel()->deleteRecordCommand->execute(indexPathValue(indexPath));
}

void ClassSignUpViewController::textFieldClick() {
    // The scan button shows only while the field is empty, which leaves a typed code and its clear
    // button undisturbed.
    codeButton->setHidden(!classNoTextField->text().empty());
}

bool ClassSignUpViewController::textFieldShouldReturn(UITextField& textField) {
    // The return key runs the same command as a scanned code, so both ways of entering a class
    // share one path.
    viewModel()->requestCommand->execute(textField.text());
    view()->endEditing(true);
    return true;
}

void ClassSignUpViewController::viewTap() {
    classNoTextField->resignFirstResponder();
}

int ClassSignUpViewController::numberOfSectionsInTableView(UITableView&) {
    const auto& sections = viewModel()->dataSource.get();
    // A missing list is reported as one section, for which the row count below is 0. The two
    // methods must agree on this, or the table would ask for rows that do not exist.
    return sections ? static_cast<int>(sections->size()) : 1;
}

int ClassSignUpViewController::tableViewNumberOfRowsInSection(UITableView&, int section) {
    const auto& sections = viewModel()->dataSource.get();
    if (!sections || section < 0 || section >= static_cast<int>(sections->size())) return 0;
    return static_cast<int>((*sections)[section].size());
}

std::shared_ptr<UITableViewCell> ClassSignUpViewController::tableViewCellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
    auto cell =
        table.dequeueReusableCellWithIdentifier(ClassSignUpTableViewCell::kReuseIdentifier, indexPath);
    const auto& sections = viewModel()->dataSource.get();
    auto card = std::dynamic_pointer_cast<ClassSignUpTableViewCell>(cell);
    // A section past the end of the list leaves the card unbound, but the cell is still returned
    // because the table requires one for every row it asks about.
    if (card && sections && indexPath.section < static_cast<int>(sections->size())) {
        if (auto offer = (*sections)[indexPath.section][indexPath.row].objectAs<MyClassInfoModel>())
            card->bindObject(offer, indexPath, false);
    }
    return cell;
}

bool ClassSignUpViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) {
    // Swiping is off in edit mode, where the cards show their own delete buttons, so the two ways
    // to delete are not offered at once.
    return !isEdit;
}

void ClassSignUpViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                            const NSIndexPath& indexPath) {
    if (style == UITableViewCellEditingStyle::Delete) deleteObjectAtIndexPath(indexPath);
}

UITableViewCellEditingStyle ClassSignUpViewController::tableViewEditingStyleForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
    return UITableViewCellEditingStyle::Delete;
}

std::optional<std::string>
ClassSignUpViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath&) {
    return "删除";
}

CGFloat ClassSignUpViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return ClassSignUpTableViewCell::kRowHeight;
}

CGFloat ClassSignUpViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    // Each class is a section, so this header height is the space between cards; the first card
    // needs none above it.
    return section == 0 ? 0 : ClassSignUpTableViewCell::kCardGap;
}

std::shared_ptr<UIView> ClassSignUpViewController::tableViewViewForHeaderInSection(UITableView&, int) {
    // No view is supplied, so the header serves purely as spacing.
    return nullptr;
}

std::string ClassSignUpViewController::titleForEmptyDataSet(UIScrollView&) {
    return "暂无已选班级\n  赶快添加吧！";
}

UIImagePtr ClassSignUpViewController::imageForEmptyDataSet(UIScrollView&) {
    return UIImage::imageNamed("nodata_chat");
}

std::optional<UIFont> ClassSignUpViewController::titleFontForEmptyDataSet(UIScrollView&) {
    return UIFont::systemFontOfSize(18);
}

UIColor ClassSignUpViewController::backgroundColorForEmptyDataSet(UIScrollView&) {
    return EmptyListStyle::grey();
}

bool ClassSignUpViewController::emptyDataSetShouldDisplay(UIScrollView&) {
    // Goes by whether there is a list at all and not by its length: a list that is present but has
    // no sections does not bring up the empty state.
    return !viewModel()->dataSource.get();
}
