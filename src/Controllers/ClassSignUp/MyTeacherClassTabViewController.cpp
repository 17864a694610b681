/*
 * Runs the table shared by the two class tabs. The request goes out from the constructor, the
 * table is dressed in viewDidLoad(), and bindViewModel() ties a loading cover to the same command.
 * Cells are filled with a class in configureCell(); a tick travels the other way, through
 * setSelectedAtIndexPath() into the view model.
 */
#include "Controllers/ClassSignUp/MyTeacherClassTabViewController.h"

#include "Utils/LoadingCover.h"
#include "Views/ClassSignUpTableViewCell.h"

MyTeacherClassTabViewController::MyTeacherClassTabViewController(
    std::shared_ptr<MyTeacherClassTabViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    emptyListStyle = EmptyListStyle::onGrey("暂无班级", "nodata_chat", UIFont::systemFontOfSize(18));
    // The parameter hides the viewModel() method here. It is copied, not moved, into the base
    // because this line still needs it.
    viewModel->requestDataCommand->execute();
}

void MyTeacherClassTabViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<ClassSignUpTableViewCell>(ClassSignUpTableViewCell::kReuseIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setTableFooterView(std::make_shared<UIView>());
    table->setBackgroundColor(UIColor::colorWithRed(0.94, 0.94, 0.96, 1));
}

void MyTeacherClassTabViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    disposeBag.add(coverWhileExecuting(*viewModel()->requestDataCommand, view()));
}

void MyTeacherClassTabViewController::setSelectedAtIndexPath(bool selected, const NSIndexPath& indexPath) {
    viewModel()->resetDataAt(indexPath, selected);
}

std::shared_ptr<UITableViewCell> MyTeacherClassTabViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    // Ignores the identifier passed in; the one used must stay the one registered in
    // viewDidLoad().
    return tableView.dequeueReusableCellWithIdentifier(ClassSignUpTableViewCell::kReuseIdentifier, indexPath);
}

void MyTeacherClassTabViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                                    const Value& object) {
    auto* card = dynamic_cast<ClassSignUpTableViewCell*>(&cell);
    auto offer = object.objectAs<MyClassInfoModel>();
    // A cell of another type, or a value without a class model, leaves the cell as it was
    // dequeued.
    if (card && offer) card->bindObject(offer, indexPath, true);
}

CGFloat MyTeacherClassTabViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return ClassSignUpTableViewCell::kRowHeight;
}

CGFloat MyTeacherClassTabViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    // The gap lies between sections: 0 above section 0, kCardGap above sections 1, 2 and so on.
    return section == 0 ? 0 : ClassSignUpTableViewCell::kCardGap;
}
