#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/RequestModels.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/Subscribe/SubscribeDetailHeaderViewModel.h"

// The page of one subscription account ("订阅号"): its files in pages of 10, each page shown
// together with the video cover of every file listed so far. Made with the services object and
// no parameters; the opener fills `subscribeDetailHeaderViewModel`, `subscriberCode`, `create` and
// `name` before pushing it.
//
//   page->requestModel->pageindex = "1";
//   page->requestDataCommand->execute(page->requestModel);   // sends "请求成功" or "请求失败"
class SubscribeDetailViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // The file dictionaries last published; the sections follow them. Null before the first page.
    Property<Value> dataLists;
    // Input: the request model. One page: its reply, then a cover lookup for every file listed so
    // far; the page is published once every lookup has settled.
    std::shared_ptr<Command> requestDataCommand;
    // Video id (text) to "" while its lookup runs, [cover URL, hosted-video id] when the service
    // knows it, ["1", ""] when it does not, "1" after a failed lookup. Kept for the whole visit.
    std::map<std::string, Value> videoDetailDic;
    // Every file received so far, including those not yet published.
    Value responses = Value::Array{};
    std::string subscriberCode;
    std::string name;
    std::string create;
    std::shared_ptr<SubscribeDetailHeaderViewModel> subscribeDetailHeaderViewModel;
    std::shared_ptr<SubscribeDetailRequestModel> requestModel;
    // Class codes of the signed-in student, filled shortly after creation; empty for an account
    // without a student code.
    std::vector<std::string> classNo;

    Signal<Value> loadDataWithPage(std::shared_ptr<SubscribeDetailRequestModel> model);
    void reducePageIndex();
    // One section per file, holding its SubscribeDetailModel; none for a null list.
    static std::optional<KAVOSections> dataSourceWithdatas(const Value& datas);

    std::string className() const override { return "SubscribeDetailViewModel"; }

protected:
    void initialize() override;

private:
    struct PageLoad;

    void getClassCodes();
    void initRequestModel();
    void loadVideoDetailInfo(const std::string& videoId, const std::shared_ptr<PageLoad>& load);
    void settle(const std::string& videoId, PageLoad& load);
    // Shows `responses` and, the first time for `load`, ends its page with `outcome`.
    void publish(PageLoad& load, const char* outcome);

    // The newest page's lookups.
    std::shared_ptr<PageLoad> pageLoad_;
};
