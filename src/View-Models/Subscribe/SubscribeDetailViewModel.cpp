/*
 * Fetches an account's files page by page and publishes them as table sections. loadDataWithPage
 * sends the request and hands the reply to takeFilePage, together with the lists and flags
 * gathered by filePages. Files collect in responses first; setting dataLists publishes them, and
 * the binding made in initialize maps them to sections. The page index is text inside a request
 * model that the caller and the callbacks share, so a failed request can step it back.
 */
#include "View-Models/Subscribe/SubscribeDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "View-Models/Shared/FilePages.h"
#include "View-Models/Shared/StudentClassCodes.h"

void SubscribeDetailViewModel::initialize() {
    KAVOTableViewModel::initialize();
    getClassCodes();
    title.set("订阅号");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    subscribeDetailHeaderViewModel = std::make_shared<SubscribeDetailHeaderViewModel>();
    // reducePageIndex dereferences requestModel without a test, so the model has to exist before
    // anything can ask for a page.
    initRequestModel();
    std::weak_ptr<SubscribeDetailViewModel> weak =
        std::static_pointer_cast<SubscribeDetailViewModel>(shared_from_this());
    requestDataCommand = filePageCommand<SubscribeDetailViewModel, SubscribeDetailRequestModel>(weak);
    dataSource.bind(dataLists.signal().map(&SubscribeDetailViewModel::dataSourceWithdatas));
}

void SubscribeDetailViewModel::initRequestModel() {
    requestModel = std::make_shared<SubscribeDetailRequestModel>();
    requestModel->pageindex = "1";
}

void SubscribeDetailViewModel::getClassCodes() {
    std::weak_ptr<SubscribeDetailViewModel> weak =
        std::static_pointer_cast<SubscribeDetailViewModel>(shared_from_this());
    requestClassCodes(weak, ClassCodeTrouble::Logged, [weak](const std::string& code) {
        // Codes arrive one per call and are appended, so a second run of getClassCodes would add
        // to the list, not replace it.
        if (auto self = weak.lock()) self->classNo.push_back(code);
    });
}

// The leading :: selects the free function; the bare name would find this method, which takes no
// argument. This one steps back the view model's own requestModel, while a failed request steps
// back the model it was sent with.
void SubscribeDetailViewModel::reducePageIndex() {
    ::reducePageIndex(requestModel->pageindex);
}

std::optional<KAVOSections> SubscribeDetailViewModel::dataSourceWithdatas(const Value& datas) {
    return sectionPerFile<SubscribeDetailModel>(datas);
}

Signal<Value> SubscribeDetailViewModel::loadDataWithPage(std::shared_ptr<SubscribeDetailRequestModel> model) {
    std::weak_ptr<SubscribeDetailViewModel> weak =
        std::static_pointer_cast<SubscribeDetailViewModel>(shared_from_this());
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        // The account code is read when the request starts, so the opener has to set
        // subscriberCode before executing the command.
        KAVOEngine::shareManager().gainSubscriberFileListBySubscriberCode(
            self->subscriberCode, SessionKeychain::userId(), model->pageindex,
            [weak, model, subscriber](int, int resultCode, const Value& message, int, const Value& payload) {
                auto self = weak.lock();
                if (!self) return subscriber.sendCompleted();
                // Refusals go this way too: the result code and message are passed along with the
                // payload. The page index is read from the shared model when the reply comes, so
                // it must stay unchanged while a request is under way.
                takeFilePage(self->filePages(), model->pageindex, {resultCode, refusalText(message), payload},
                             EmptyFirstPage::KeepsShownList, subscriber, [weak] {
                                 // Until this runs, the sections keep showing the list published
                                 // before, even though responses may already hold more.
                                 if (auto self = weak.lock()) self->dataLists.set(self->responses);
                             });
            },
            [weak, model, subscriber](int, const HttpError&) {
                ::reducePageIndex(model->pageindex);
                if (auto self = weak.lock()) self->loadFailed();
                KAVOHudUtils::shareInstance().toggleMessage("网络请求失败");
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

FilePageList SubscribeDetailViewModel::filePages() {
    // The values are matched by position, so their order has to follow the members of
    // FilePageList.
    return {dataLists, responses, haveNoMoreDataTip, *lookups, lastLoadFailed};
}
