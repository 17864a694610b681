#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/RequestModels.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/BaseClass/VideoDetailLookups.h"
#include "View-Models/Subscribe/SubscribeDetailHeaderViewModel.h"

struct FilePageList;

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
    // The files' video details; a refused lookup leaves ["1", ""].
    std::shared_ptr<VideoDetailLookups> lookups = std::make_shared<VideoDetailLookups>(Value::Array{"1", ""});
    // Video id (text) to its detail, as VideoDetailLookups keeps it. Kept for the whole visit.
    std::map<std::string, Value>& videoDetailDic = lookups->videoDetailDic;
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
    void getClassCodes();
    void initRequestModel();
    FilePageList filePages();
};
