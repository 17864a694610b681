#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Items/MySubscribeModel.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/MyTeachers/PeopleSections.h"

// The channels the user follows ("我的订阅"), pushed from the user centre with no parameters: the
// whole list in one request, one section per first letter of the channels' names in the locale's
// order, the letters as headers and side index. Channels whose names give no letter come last,
// under "#".
//
//   mine->requestDataCommand->execute(Value(1));
//   mine->cancelSubscribeCommand->execute(Value("SUB01"));   // sends the result code, 0 unanswered
class MySubscribeViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;
    using Channels = std::vector<std::shared_ptr<MySubscribeModel>>;

    static constexpr const char* kNoLetter = "#";

    // The channels of the last successful reply, in reply order; none before one.
    Property<std::optional<Channels>> dataLists;
    // Loads the whole list; the input is ignored. Completes without a value.
    std::shared_ptr<Command> requestDataCommand;
    // Input: the channel's code. Sends the result code (0 when unanswered) and completes; a refusal
    // shows the reply's message, a failure "网络连接失败".
    std::shared_ptr<Command> cancelSubscribeCommand;

    Signal<Value> loadData();
    Signal<Value> cancelSubscribeWithCode(const std::string& code);
    // The channels by first letter, the letters as titles.
    static PeopleSections channelSections(const std::optional<Channels>& channels);

    std::string className() const override { return "MySubscribeViewModel"; }

protected:
    void initialize() override;
};
