#pragma once

#include <memory>
#include <string>

#include "Models/Records/MyCommentRecord.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The activity feed ("动态"): the user's activity items from the store, newest first, in one
// section; one item or all of them can be deleted.
class CommunicateViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::shared_ptr<Command> requestDataCommand;
    // Input: the row's index path.
    std::shared_ptr<Command> clearDataAtIndexCommand;
    std::shared_ptr<Command> clearDataCommand;

    Signal<Value> loadLocalData();
    Signal<Value> deleteDataAtIndex(const NSIndexPath& indexPath);
    Signal<Value> deleteDataAll();

    std::string className() const override { return "CommunicateViewModel"; }

protected:
    void initialize() override;
};
