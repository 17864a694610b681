#pragma once

#include <memory>
#include <optional>
#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// Follows or unfollows one channel for the signed-in user. A change the service takes (result
// code 1) empties the user's cached study lists, which then load afresh with the change.
//
//   follow->requestModel->subscribeID = "SUB01";
//   follow->requestModel->attentionNum = 0;                 // 0 follows, anything else unfollows
//   follow->attentionCommand->execute(follow->requestModel);  // sends the result code, 0 unanswered
class AttentionViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::shared_ptr<AttentionRequestModel> requestModel;
    // Input: an AttentionRequestModel. One request; sends the result code as a number, then completes.
    std::shared_ptr<Command> attentionCommand;

    Signal<Value> sendSubscribeAccountsWithSubscribeID(const std::optional<std::string>& subscribeID,
                                                       int attention);

    std::string className() const override { return "AttentionViewModel"; }

protected:
    void initialize() override;
};
