#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIViewController.h"

// The client's location picker: a map with one place to offer (the device's place as the headless
// map knows it). Choosing the place's row tells the delegate (held weakly).
class ChatLocationPickerViewController : public UIViewController,
                                         public UITableViewDataSource,
                                         public UITableViewDelegate {
public:
    struct Place {
        double latitude = 0;
        double longitude = 0;
        std::string name;
        // The map around the place, as the message's thumbnail.
        std::shared_ptr<UIImage> mapScreenShot;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void locationPickerDidSelectLocation(ChatLocationPickerViewController& picker,
                                                     const Place& place) = 0;
    };

    ChatLocationPickerViewController();

    static Place offeredPlace();

    std::weak_ptr<Delegate> delegate;

    void viewDidLoad() override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "ChatLocationPickerViewController"; }
};
