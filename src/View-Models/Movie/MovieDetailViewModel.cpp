#include "View-Models/Movie/MovieDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Categories/StringUtil.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"

namespace {

constexpr const char* kNetworkFailure = "网络连接失败";
// Videos are source type 2 of the comment service.
constexpr const char* kVideoSourceType = "2";


}  // namespace

MovieDetailViewModel::MovieDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)),
      movieDetailModel(this->params()["movieDetailModel"].objectAs<MovieDetailModel>()),
      interactiveModel(this->params()["interactiveModel"].objectAs<ViewInteractiveModel>()) {
    if (!movieDetailModel) movieDetailModel = std::make_shared<MovieDetailModel>();
    if (!interactiveModel) interactiveModel = std::make_shared<ViewInteractiveModel>();
    // What every opener sets; an opener that sets nothing gets the video's own.
    from = movieDetailModel->attribute;
    itemClassName = movieDetailModel->itemClassName;
    discussRequestModel = std::make_shared<DiscussRequestModel>();
    discussRequestModel->pageIndex = "1";
    discussRequestModel->pageSize = "10";
    discussRequestModel->sourceId = movieDetailModel->videoId;
    discussRequestModel->sourceAttr = movieDetailModel->attribute;
    discussRequestModel->sourceType = kVideoSourceType;
    discussRequestModel->parentId = "0";
}

void MovieDetailViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("视频");
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    auto command = [weak](Signal<Value> (MovieDetailViewModel::*work)()) {
        return std::make_shared<Command>([weak, work](const Value&) {
            auto self = weak.lock();
            return self ? ((*self).*work)().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
        });
    };
    requestDataCommand = command(&MovieDetailViewModel::loadData);
    requestVideoDetailInfoCommand = command(&MovieDetailViewModel::loadVideoDetailInfo);
    requestResourceReadCommand = command(&MovieDetailViewModel::viewLog);
    sendCommentCommand = std::make_shared<Command>([weak](const Value& input) {
        if (auto self = weak.lock())
            self->sendComment(input["commentValue"].string(), input["parentId"].string());
        return Signal<Value>::empty();
    });
    dataSource.bind(
        dataList.signal().map<Value>([](const Value& rows) { return dataSourceWithDataList(rows); }));
}

Value MovieDetailViewModel::dataSourceWithDataList(const Value& rows) {
    if (!rows.isArray()) return Value();
    return Value::Array{rows};
}

Signal<Value> MovieDetailViewModel::loadVideoDetailInfo() {
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    std::string id = movieDetailModel->videoId;
    return Signal<Value>::create([weak, id](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainVideoDetailInfoWithVideoID(
            id,
            [weak, subscriber](int, int resultCode, const Value&, const Value& payload) {
                if (auto self = weak.lock()) {
                    bool found = resultCode == 1 && !payload.isNull();
                    self->videoId = found ? payload["data"]["cc_id"].string() : "";
                }
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) {
                KAVOHudUtils::shareInstance().toggleMessage(kNetworkFailure);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

Signal<Value> MovieDetailViewModel::loadData() {
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    auto request = discussRequestModel;
    return Signal<Value>::create([weak, request](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainCommentListWithSourceID(
            request->sourceId, request->sourceType, request->sourceAttr, request->parentId,
            request->pageIndex, request->pageSize,
            [weak, subscriber](int, int resultCode, const Value& message, int count, const Value& rows) {
                auto self = weak.lock();
                if (!self) return subscriber.sendCompleted();
                if (resultCode != 1) {
                    self->reducePageIndex();
                    std::string text = message.string();
                    KAVOHudUtils::shareInstance().toggleMessage(
                        text.empty() ? EnvelopeContents::defaultMessage : text);
                    return subscriber.sendCompleted();
                }
                bool firstPage = pageNumber(self->discussRequestModel->pageIndex) == 1;
                if (!rows.isArray() || rows.array().empty()) {
                    self->haveNoMoreDataTip = 1;
                    if (firstPage) self->responses.clear();
                    return subscriber.sendCompleted();
                }
                self->haveNoMoreDataTip = 0;
                if (firstPage) self->responses.clear();
                self->loadPortraitUrl(rows.array());
                self->interactiveModel->commentCount = count;
                subscriber.sendNext(Value("success"));
                subscriber.sendCompleted();
            },
            [weak, subscriber](int, const HttpError&) {
                if (auto self = weak.lock()) self->reducePageIndex();
                KAVOHudUtils::shareInstance().toggleMessage(kNetworkFailure);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

void MovieDetailViewModel::loadPortraitUrl(Value::Array rows) {
    for (Value& row : rows) {
        if (!row.isDictionary()) row = Value::Dictionary{};
        // Authors' ids arrive as text or as numbers; both name the same user.
        std::string userId =
            row["UserId"].isNumber() ? std::to_string(row["UserId"].integer()) : row["UserId"].string();
        auto known = userPortraitDic.find(userId);
        if (known == userPortraitDic.end()) {
            std::string address =
                userId.empty() ? "" : KAVOEngine::shareManager().getPortraitUrl(userId).value_or("");
            known = userPortraitDic.emplace(userId, address).first;
        }
        row.set("HeaderUrl", known->second);
        responses.push_back(row);
    }
    dataList.set(Value(responses));
}

void MovieDetailViewModel::reducePageIndex() {
    ::reducePageIndex(discussRequestModel->pageIndex);
}

void MovieDetailViewModel::sendComment(const std::string& text, const std::string& parentId) {
    std::string userId = SessionKeychain::userId().value_or("");
    auto account = AccountRecord::findFirstByAttribute("userId", userId);
    auto request = std::make_shared<CommentRequestModel>();
    request->userId = userId;
    bool named = account && account->type == 1 && !account->studentName.empty();
    request->userName = named ? account->studentName : noBindName(SessionKeychain::rawLogin().value_or(""));
    request->userType = account ? std::to_string(account->type) : "";
    request->userCode = account && !account->code.empty() ? account->code : "GUEST";
    request->schoolId = account ? std::to_string(account->schoolId) : "0";
    request->parentId = parentId;
    request->comment = text;
    request->sourceId = movieDetailModel->videoId;
    request->sourceType = kVideoSourceType;
    request->attribute = movieDetailModel->attribute;
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    KAVOEngine::shareManager().addCommentWithUserID(
        request->userId, request->schoolId, request->parentId, request->sourceId, request->userCode,
        request->userName, request->userType, request->sourceType, request->attribute, request->comment,
        [weak](int, int resultCode, const Value& message, const Value&) {
            logLine("接口请求成功");
            if (resultCode != 1) {
                logLine("发送评论失败：" + message.string());
                return;
            }
            logLine("发送评论成功");
            auto self = weak.lock();
            if (!self) return;
            self->interactiveModel->commentCount = self->interactiveModel->commentCount.value_or(0) + 1;
            // The new comment is on the first page; reloading any other page would append it twice.
            self->discussRequestModel->pageIndex = "1";
            self->requestDataCommand->execute(Value(self->discussRequestModel));
        },
        [](int, const HttpError&) { logLine("接口请求失败"); });
}
