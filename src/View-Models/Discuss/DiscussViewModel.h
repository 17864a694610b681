#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Models/Items/ViewInteractiveModel.h"
#include "Models/RequestModels.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/Discuss/DiscussItem.h"

// The comment screen of one study item ("评论"). Made with the comment input {"dataListModel":
// the item, "interactiveModel": its counters}; any other parameters are taken as the item itself.
// It lists the item's comments page by page, each with its author's portrait URL, posts comments
// and replies, keeps the counters (and the comment counts of the cached list rows) in step, and
// works out the item's favourite and praise requests and their outcomes for the screen.
//
//   discuss->discussRequestModel->pageIndex = "2";
//   discuss->requestDataCommand->execute();    // sends "success" when a page with rows is shown
//   discuss->sendCommentCommand->execute(Value::Dictionary{{"commentValue", "好"}, {"parentId", "0"}});
//       // completes once the school has taken it; fails, after saying so, when it has not
class DiscussViewModel : public KAVOViewModel {
public:
    DiscussViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    // The item, the very object of the list that opened the screen, and its shared counters.
    Value dataListModel;
    Value interactiveModel;
    // 1 to 7 by the kind of item; 0 for another kind.
    int resourceType = 0;
    // The list request; `pageIndex` is the page last asked for, moved by the screen.
    std::shared_ptr<DiscussRequestModel> discussRequestModel;
    // Every comment row shown so far, each with its "HeaderUrl".
    Value responses;
    // The rows published to the screen (null until a page with rows has come), and the one
    // section of Comment objects made from them.
    Property<Value> dataList;
    Property<std::optional<KAVOSections>> dataSource;
    // Author user id to portrait URL ("" while unknown or after a failed lookup); one lookup per
    // author for the life of the screen.
    std::map<std::string, std::string> userPortraitDic;
    // Set while the last page asked for came to nothing: no 暂无评论 then.
    Property<bool> lastLoadFailed{false};
    // 1 once a page came back empty; the screen sets it back to 0 when it pulls down.
    Property<int> haveNoMoreDataTip{0};
    // Rises whenever the counters change, so that what shows them follows.
    Property<unsigned> interactiveRevision{0};
    // Requests the page `discussRequestModel` names; its input is ignored.
    std::shared_ptr<Command> requestDataCommand;
    // Input {"commentValue": text, "parentId": "0" or the answered comment's id}; completes at once.
    std::shared_ptr<Command> sendCommentCommand;

    std::shared_ptr<ViewInteractiveModel> counters() const {
        return interactiveModel.objectAs<ViewInteractiveModel>();
    }

    Signal<Value> loadData();
    void reducePageIndex();
    static std::optional<KAVOSections> dataSourceWithDataList(const Value& dataList);
    Signal<Value> _sendComment(const std::string& text, const std::string& parentId);

    // The base's request model for the item's favourite or praise toggle: filled by the item's
    // kind, asking to cancel when the counters say it is on.
    std::shared_ptr<CollectRequestModel> collectRequest();
    std::shared_ptr<PraiseRequestModel> praiseRequest();
    // Applies the answer of the base's favourite or praise command ({"method", "isSuccess"}) to
    // the item and the counters; gives whether the button shows the toggle on.
    bool applyToggleAnswer(ItemToggle toggle, const Value& answer);

    std::string className() const override { return "DiscussViewModel"; }

protected:
    void initialize() override;

private:
    void initDiscussRequestModel();
    // A page the service gave: its total, then its rows or the end of the list.
    void takeCommentPage(int64_t count, const Value& rows, const Subscriber<Value>& subscriber);
    void loadPortraitUrl(const Value& rows, const Subscriber<Value>& subscriber);
    // The service's total: into the counters and the cached list rows of the item, all users'.
    void takeCommentCount(int64_t count);
    Signal<Value> _requestComment(const std::shared_ptr<CommentRequestModel>& request);
    void setCommentCount(int64_t count);

    std::optional<DiscussSource> source_;
};
