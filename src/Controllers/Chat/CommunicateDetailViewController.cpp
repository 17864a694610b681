#include "Controllers/Chat/CommunicateDetailViewController.h"

#include "Platform/UIKit/UIScreen.h"

CommunicateDetailViewController::CommunicateDetailViewController(
    std::shared_ptr<CommunicateDetailViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    viewModel->requestDataCommand->execute();
}

void CommunicateDetailViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    articleTitleLabel =
        std::make_shared<UILabel>(CGRectMake(15, 0, UIScreen::mainScreen().bounds().size.width - 30, 40));
    const auto& item = viewModel()->myCommentRecord;
    articleTitleLabel->setText(item ? item->resourceName : "");
    tableView()->setTableHeaderView(articleTitleLabel);
}

void CommunicateDetailViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                                    const Value& object) {
    cell.textLabel()->setText(object["userName"].string() + ": " + object["comment"].string());
}
