#pragma once

#include <memory>
#include <string>

#include "Models/Records/MyCommentRecord.h"
#include "Models/RequestModels.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The comment thread behind an activity item ("评论"): the comments on the item the record names,
// ten a page, and replies to the item or to one comment. Made with the `MyCommentRecord` itself.
class CommunicateDetailViewModel : public KAVOTableViewModel {
public:
    static constexpr const char* kPageSize = "10";

    CommunicateDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    std::shared_ptr<MyCommentRecord> myCommentRecord;
    std::shared_ptr<DiscussRequestModel> requestModel = std::make_shared<DiscussRequestModel>();
    std::shared_ptr<CommentRequestModel> addCommentModel = std::make_shared<CommentRequestModel>();
    // The comment dictionaries received so far, in server order.
    Property<Value> dataList;
    std::shared_ptr<Command> requestDataCommand;
    std::shared_ptr<Command> sendCommentCommand;

    void initRequestModel();
    Signal<Value> requestData();
    // Completes once the service has taken `addCommentModel`, and page 1 is asked for again;
    // fails, having told why, when it was refused or no answer came.
    Signal<Value> sendComment();
    void reducePageIndex();
    // One section of a `Comment` per dictionary, none while there are none.
    std::optional<KAVOSections> dataSourceWithDatas(const Value& list) const;

    std::string className() const override { return "CommunicateDetailViewModel"; }

protected:
    void initialize() override;
};
