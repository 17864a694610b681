#include "Controllers/Subscribe/SearchSubscribeViewController.h"

#include "Models/Items/SearchSubscribeModel.h"

void SearchSubscribeViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    std::static_pointer_cast<SearchViewModel>(viewModel())->requestDataCommand->execute(Value());
}

void SearchSubscribeViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                                  const Value& object) {
    if (auto channel = object.objectAs<SearchSubscribeModel>())
        cell.textLabel()->setText(channel->name.value_or(""));
}
