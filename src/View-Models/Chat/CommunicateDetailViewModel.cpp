/*
 * Shows the comments on one item page by page and posts new ones. initRequestModel() fills two
 * request objects from the item and the account; requestData() reads the first and gathers rows in
 * dataList, whose changes are turned into sections for dataSource. sendComment() posts the second
 * and has a callback that reloads from page 1. The page number in requestModel is shared state: it
 * decides both what is asked for and whether an answer replaces or extends the list.
 */
#include "View-Models/Chat/CommunicateDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Categories/StringUtil.h"
#include "Models/Account.h"
#include "Models/Comment.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/Shared/ItemComments.h"

CommunicateDetailViewModel::CommunicateDetailViewModel(Creation creation, KAVOViewModelServicesPtr services,
                                                       Value params)
    : KAVOTableViewModel(creation, std::move(services), std::move(params)) {
    // Null when the parameters hold no MyCommentRecord; initRequestModel() allows for that.
    myCommentRecord = this->params().objectAs<MyCommentRecord>();
}

void CommunicateDetailViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("评论");
    // Starts at 1 while there are no rows; an answer with rows sets it to 0, an empty one back to
    // 1.
    haveNoMoreDataTip.set(1);
    initRequestModel();
    std::weak_ptr<CommunicateDetailViewModel> weak =
        std::static_pointer_cast<CommunicateDetailViewModel>(shared_from_this());
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->requestData() : Signal<Value>::empty();
    });
    sendCommentCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->sendComment() : Signal<Value>::empty();
    });
    // dataList is the one source of the sections, so code that changes the rows only has to set
    // it.
    dataList.signal().distinctUntilChanged().subscribeNext([weak](const Value& list) {
        if (auto self = weak.lock()) self->dataSource.set(self->dataSourceWithDatas(list));
    });
}

void CommunicateDetailViewModel::initRequestModel() {
    // Stands in for a missing record so the fields below can be read without null checks. It is
    // static, so the reference to it stays valid.
    static const MyCommentRecord none;
    const MyCommentRecord& item = myCommentRecord ? *myCommentRecord : none;
    requestModel->sourceId = item.resId;
    requestModel->sourceType = item.sourceType;
    requestModel->sourceAttr = item.sourceAttr;
    requestModel->parentId = "0";
    requestModel->pageIndex = "1";
    requestModel->pageSize = kPageSize;

    std::string userId = CurrentAccount::userId();
    auto account = CurrentAccount::record();
    addCommentModel->userId = userId;
    addCommentModel->parentId = "0";
    addCommentModel->sourceId = item.resId;
    addCommentModel->sourceType = item.sourceType;
    addCommentModel->attribute = item.sourceAttr;
    addCommentModel->comment = "";
    // An account without a bound student posts as the comment screen has it do.
    bool bound = account && !account->studentName.empty() && account->type == AccountRecord::boundType;
    // The student's name is used only for a row of boundType whose name is not empty. Other
    // accounts get a name made by noBindName from the raw login, or from empty text when there is
    // no login.
    addCommentModel->userName =
        bound ? account->studentName : noBindName(SessionKeychain::rawLogin().value_or(""));
    // Each field falls back by itself. With no account row the comment carries guestCode, school
    // "0" and type "0"; a row with a code but school 0 keeps its code and still sends "0" for the
    // school.
    addCommentModel->userCode = account && !account->code.empty() ? account->code : Account::guestCode;
    addCommentModel->schoolId = account && account->schoolId != 0 ? std::to_string(account->schoolId) : "0";
    addCommentModel->userType = std::to_string(account ? account->type : 0);
}

// The leading :: reaches the free function that this member's name would otherwise hide. Both
// failure paths of requestData() come through here.
void CommunicateDetailViewModel::reducePageIndex() {
    ::reducePageIndex(requestModel->pageIndex);
}

std::optional<KAVOSections> CommunicateDetailViewModel::dataSourceWithDatas(const Value& list) const {
    // No rows gives no sections at all, rather than one empty section.
    if (!list.isArray() || list.array().empty()) return std::nullopt;
    std::vector<Value> comments;
    for (const auto& comment : JsonModel::modelsOfClass<Comment>(list)) comments.emplace_back(comment);
    return KAVOSections{std::move(comments)};
}

Signal<Value> CommunicateDetailViewModel::requestData() {
    std::weak_ptr<CommunicateDetailViewModel> weak =
        std::static_pointer_cast<CommunicateDetailViewModel>(shared_from_this());
    // The model's fields are read on subscription, so the page number must be set before the
    // command is executed.
    auto request = requestModel;
    return Signal<Value>::create([weak, request](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainCommentListWithSourceID(
            request->sourceId, request->sourceType, request->sourceAttr, request->parentId,
            request->pageIndex, request->pageSize,
            [weak, subscriber](int, ResultCode resultCode, const Value& message, int count,
                               const Value& page) {
                auto self = weak.lock();
                if (self && resultCode == 1) {
                    // An answer, rows or none, is no longer the failure before it.
                    self->lastLoadFailed.set(false);
                    self->title.set("评论 " + std::to_string(count));
                    // Read when the answer arrives, so the page number has to stay unchanged while
                    // a request is under way. An absent number counts as the first page.
                    bool firstPage = self->requestModel->pageIndex.value_or("1") == "1";
                    if (page.isArray() && !page.array().empty()) {
                        self->haveNoMoreDataTip.set(0);
                        // Page "1" starts from an empty array and so replaces the list. On page
                        // "2", 20 rows held and 5 received make 25.
                        Value::Array rows = firstPage ? Value::Array{} : self->dataList.get().array();
                        for (const Value& comment : page.array()) rows.push_back(comment);
                        self->dataList.set(Value(std::move(rows)));
                    } else {
                        // The rows already held stay in place. Only a page after the first brings
                        // up the toast, so an item without comments opens quietly.
                        self->haveNoMoreDataTip.set(1);
                        if (!firstPage) KAVOHudUtils::shareInstance().toggleMessage("没有更多数据");
                    }
                } else if (self) {
                    self->loadFailed();
                    // Runs after a refusal so that the page number does not stay on a page that
                    // was never loaded.
                    self->reducePageIndex();
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                }
                subscriber.sendCompleted();
            },
            [weak, subscriber](int, const HttpError&) {
                // Needs no view model, so the toast appears even if the screen has gone.
                KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kNoAnswer);
                if (auto self = weak.lock()) {
                    self->loadFailed();
                    self->reducePageIndex();
                }
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

Signal<Value> CommunicateDetailViewModel::sendComment() {
    std::weak_ptr<CommunicateDetailViewModel> weak =
        std::static_pointer_cast<CommunicateDetailViewModel>(shared_from_this());
    return postComment(
        addCommentModel,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            // Set before the reload is executed, so the answer replaces the list instead of being
            // appended to the pages already loaded.
            self->requestModel->pageIndex = "1";
            self->requestDataCommand->execute();
        },
        ReplyTexts::kNoAnswer);
}
