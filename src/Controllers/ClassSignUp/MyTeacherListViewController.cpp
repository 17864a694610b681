/*
 * Lists teachers in sections and opens the classes of the one tapped. The constructor sends the
 * request, bindViewModel() covers the view while it runs, and configureCell() fills the cells. A
 * tap looks the teacher up in the view model's data source, stores that teacher in the classes
 * view model and pushes it through the services.
 */
#include "Controllers/ClassSignUp/MyTeacherListViewController.h"

#include "Utils/LoadingCover.h"
#include "Views/MyTeacherListTableViewCell.h"

namespace {

constexpr CGFloat kTeacherListHeaderHeight = 20;

}  // namespace

MyTeacherListViewController::MyTeacherListViewController(std::shared_ptr<MyTeacherListViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    emptyListStyle = EmptyListStyle::onGrey("");
    viewModel->requestDataCommand->execute();
}

void MyTeacherListViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<MyTeacherListTableViewCell>(MyTeacherListTableViewCell::kReuseIdentifier);
    table->setTableFooterView(std::make_shared<UIView>());
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(UIColor::colorWithRed(0.94, 0.94, 0.96, 1));
}

void MyTeacherListViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    disposeBag.add(coverWhileExecuting(*viewModel()->requestDataCommand, view()));
}

std::shared_ptr<UITableViewCell> MyTeacherListViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(MyTeacherListTableViewCell::kReuseIdentifier,
                                                       indexPath);
}

void MyTeacherListViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                                const Value& object) {
    auto* row = dynamic_cast<MyTeacherListTableViewCell*>(&cell);
    auto teacher = object.objectAs<MyTeacher>();
    // Both casts are checked, so a cell or value of another type leaves the cell as it was
    // dequeued.
    if (row && teacher) row->bindObject(teacher);
}

CGFloat MyTeacherListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return MyTeacherListTableViewCell::kRowHeight;
}

CGFloat MyTeacherListViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    const auto& sections = viewModel()->dataSource.get();
    // The data source may hold no list at all, so the null test precedes empty(). Without sections
    // no header space is taken.
    return sections && !sections->empty() ? kTeacherListHeaderHeight : 0;
}

CGFloat MyTeacherListViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 0;
}

// The row stays selected while the teacher's classes open.
void MyTeacherListViewController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                   const NSIndexPath& indexPath) {
    auto teacher = itemAt(viewModel()->dataSource.get(), indexPath).objectAs<MyTeacher>();
    // Without a teacher at that index path nothing is opened, and the classes view model keeps the
    // teacher it had.
    if (!teacher) return;
    auto classes = viewModel()->myTeacherClassViewModel;
    // The teacher has to be set before the push: the classes page builds its tab controllers as it
    // loads, and their constructors send their requests at once.
    classes->setMyTeacher(teacher);
    viewModel()->services()->pushViewModel(classes, true);
}
