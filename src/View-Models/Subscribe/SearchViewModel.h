#pragma once

#include <optional>
#include <string>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The subscription channel search ("查找订阅号"). Made with the services object and no
// parameters. Each search asks for the whole list of matching channels at once and replaces the
// rows, one section per channel; a refused or failed search keeps the rows it had.
//
//   search->keyWord = "物理";
//   search->requestDataCommand->execute(Value("物理"));   // Value() for the opening list
class SearchViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // Input: the keyword text, or nothing. Sends "请求成功" after any reply, "请求失败" after a
    // transport failure, then completes. One search at a time.
    std::shared_ptr<Command> requestDataCommand;
    // The channel dictionaries of the last successful reply; null before one.
    Property<Value> responseObj;
    // The keyword searched for last; rows colour its part of each name.
    std::string keyWord;

    Signal<Value> requestDataSignalWithKeyword(const std::optional<std::string>& keyword,
                                               const std::string& flag);
    // One section per channel, each holding its SearchSubscribeModel; none for null.
    static std::optional<KAVOSections> dataSourceWithdatas(const Value& datas);
    // The service lists test channels only for a keyword that names them.
    static std::string flagForKeyword(const std::optional<std::string>& keyword);

    std::string className() const override { return "SearchViewModel"; }

protected:
    void initialize() override;
};
