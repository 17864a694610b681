#pragma once

#include <memory>
#include <vector>

#include "Models/StudyModel.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The study hub ("学习"), the first tab of the home screen: five rows (system messages,
// resources, tests, videos, study chat) built from the user's HomePageRecord summary row, which
// is made with the default digests on first use. An account without a bound student code
// (type 5) has no chat row. The rows are made once and later changed in place.
//
//   study->requestMessageCommand->execute().subscribe({.completed = [=] {
//       study->refreshData();
//       tableView->reloadData();
//   }});
class StudyViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // The rows shown, in order.
    std::vector<std::shared_ptr<StudyModel>> dataArray;
    std::shared_ptr<StudyModel> systemModel;
    std::shared_ptr<StudyModel> dataModel;
    std::shared_ptr<StudyModel> examModel;
    std::shared_ptr<StudyModel> videoModel;
    std::shared_ptr<StudyModel> privateModel;
    // Runs requestMessage(); refused while one runs.
    std::shared_ptr<Command> requestMessageCommand;

    // Asks the course service what was published since the user last loaded the resource, video
    // and test lists, and writes the answer into the summary row. Sends no value; completes when
    // the row has been written, or at once when there is nothing to write.
    Signal<Value> requestMessage() const;
    // Reads the summary row and the unread chat and activity counts into the rows.
    void refreshData();

    std::string className() const override { return "StudyViewModel"; }

protected:
    void initialize() override;

private:
    void _initData();
    void rebuildDataArray(bool withChatRow);
};
