#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Models/MyClassmate.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The student's classmates by first letter: those of one class ("同班同学", made with its class
// code) or all of them ("我的同学", made with nothing). A reply shows at once and then replaces
// the signed-in account's stored classmates, which the search looks through by name.
//
//   classmates->requestDataCommand->execute();
//   classmates->searchDataCommand->execute("小");
class MyClassmatesViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // The reply's classmates, or the stored ones a search found; none before either.
    Property<std::optional<std::vector<MyClassmate>>> classmates;
    // Empty for all classmates.
    std::string classCode;
    // Its input is not used.
    std::shared_ptr<Command> requestDataCommand;
    // Input: the keyword.
    std::shared_ptr<Command> searchDataCommand;

    Signal<Value> requestData();
    // The signed-in account's stored classmates whose name contains `keyword` as it is written.
    Signal<Value> searchData(const std::string& keyword);

    std::string className() const override { return "MyClassmatesViewModel"; }

protected:
    void initialize() override;
};
