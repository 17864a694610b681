/*
 * Offers a single fixed place in a one-row table and hands it to the delegate when the row is
 * selected. The controller serves the table it builds on loading as both data source and delegate.
 * Row text and reported place both come from offeredPlace(), so they agree.
 */
#include "Platform/ChatUI/ChatLocationPickerViewController.h"


namespace {

constexpr const char* kPlaceCell = "ChatLocationPlaceCell";

}  // namespace

ChatLocationPickerViewController::ChatLocationPickerViewController() {
    setTitle("位置");
}

ChatLocationPickerViewController::Place ChatLocationPickerViewController::offeredPlace() {
    return {31.2304, 121.4737, "人民广场", UIImage::imageWithColor(UIColor::lightGrayColor(), {120, 80})};
}

void ChatLocationPickerViewController::viewDidLoad() {
    auto table = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->registerClass<UITableViewCell>(kPlaceCell);
    // shared_from_this() needs a shared_ptr that already owns the controller, so this wiring could
    // not run in the constructor.
    auto self = std::static_pointer_cast<ChatLocationPickerViewController>(shared_from_this());
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    view()->addSubview(table);
}

int ChatLocationPickerViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    return 1;
}

std::shared_ptr<UITableViewCell> ChatLocationPickerViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kPlaceCell, indexPath);
    cell->textLabel()->setText(offeredPlace().name);
    return cell;
}

void ChatLocationPickerViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {
    // Once the delegate is gone, a selection does nothing.
    if (auto d = delegate.lock()) d->locationPickerDidSelectLocation(*this, offeredPlace());
}
