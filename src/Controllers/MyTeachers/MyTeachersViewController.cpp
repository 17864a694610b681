/*
 * Fits the shared table controller to a list of teachers: it supplies the cell class, fills cells
 * from MyTeacher objects and sets the heights. The base class drives the table and calls these
 * overrides. A tap goes to the view model's command, so no navigation happens here.
 */
#include "Controllers/MyTeachers/MyTeachersViewController.h"

#include "Views/RelationshipTableViewCell.h"

MyTeachersViewController::MyTeachersViewController(std::shared_ptr<MyTeachersViewModel> viewModel)
    : KAVOTableViewController(std::move(viewModel)) {
    setHidesBottomBarWhenPushed(true);
}

void MyTeachersViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<RelationshipTableViewCell>(RelationshipTableViewCell::kIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
}

// Ignores the identifier asked for, so rows are always RelationshipTableViewCell; configureCell
// relies on that for its unchecked cast.
std::shared_ptr<UITableViewCell> MyTeachersViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(RelationshipTableViewCell::kIdentifier, indexPath);
}

// An object that is not a MyTeacher leaves the cell untouched. A missing name or portrait address
// is passed as an empty string.
void MyTeachersViewController::configureCell(UITableViewCell& cell, const NSIndexPath&, const Value& object) {
    if (auto teacher = object.objectAs<MyTeacher>())
        static_cast<RelationshipTableViewCell&>(cell).show(
            teacher->name.value_or(""), teacher->portraitUrl.value_or(""), "teacher_portrait");
}

CGFloat MyTeachersViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return 72;
}

// Without index titles there is no letter to show, so the header takes no space; otherwise it is
// 20 high.
CGFloat MyTeachersViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    return viewModel()->sectionIndexTitles.empty() ? 0 : 20;
}

CGFloat MyTeachersViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return 0;
}

// The command receives the index path wrapped as a value. The base class's handler is not called.
void MyTeachersViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    viewModel()->didSelectCommand->execute(indexPathValue(indexPath));
}
