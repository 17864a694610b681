#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Items/MyFileStore.h"
#include "Models/RequestModels.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/BaseClass/VideoDetailLookups.h"

// The user's favourites ("我的收藏") of every kind, ten a page and filtered by a name keyword, each
// page shown once the video details of every favourite listed so far have settled. Favourites
// removed on the screen are kept in `deleteArr` until the next later page leaves them out; that
// page also brings the kept favourites that moved up into pages already shown. Pushed
// from the user centre with no parameters; nothing is stored on the device.
//
//   collection->requestModel->pageindex = "2";
//   collection->requestDataCommand->execute(collection->requestModel);   // "请求成功" or "请求失败"
class MyCollectionViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::shared_ptr<MyCollectRequestModel> requestModel;
    // Input: the request model. Completes without a value after an empty page or a failure.
    std::shared_ptr<Command> requestDataCommand;
    // The rows of the load under way: earlier pages and the new one, as the reply gave them.
    Value responses = Value::Array{};
    // The shown favourites as the reply gave them; the sections follow them.
    Property<Value> myCollections;
    // The favourites' video details; a refused lookup leaves "1".
    std::shared_ptr<VideoDetailLookups> lookups = std::make_shared<VideoDetailLookups>(Value("1"));
    // File id (text) to its detail, as VideoDetailLookups keeps it.
    std::map<std::string, Value>& videoDetailDic = lookups->videoDetailDic;
    // Removed on the screen; left out of the list when the next later page arrives.
    std::vector<std::shared_ptr<MyFileStore>> deleteArr;
    // Codes of all the student's classes, for the test pages; empty without a student code.
    std::vector<std::string> classNo;

    void initRequestModel();
    Signal<Value> requestCollectData(std::shared_ptr<MyCollectRequestModel> model);
    void reducePageIndex();
    // One section per favourite; none for a null list.
    static std::optional<KAVOSections> dataSourceWithdatas(const Value& datas);

    std::string className() const override { return "MyCollectionViewModel"; }

protected:
    void initialize() override;

private:
    std::weak_ptr<MyCollectionViewModel> weakSelf() {
        return std::static_pointer_cast<MyCollectionViewModel>(shared_from_this());
    }
    // The pages one load asks, in turn: more than the one requested after removals.
    struct PageRun {
        long next;
        long last;
        // How many of `deleteArr` the run accounts for.
        size_t removed;
        Value::Array asked;
    };
    void askPage(std::shared_ptr<MyCollectRequestModel> model, PageRun run, Subscriber<Value> subscriber);
    void takePage(const std::shared_ptr<MyCollectRequestModel>& model, PageRun& run, const Value& payload,
                  Subscriber<Value> subscriber);
};
