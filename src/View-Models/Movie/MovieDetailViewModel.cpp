/*
 * Runs the video detail page: it fetches the video's detail, loads its comments page by page and
 * posts new ones. One request model, made in the constructor, holds the current comment page and
 * serves both loading and the reload after posting. Loaded rows are gathered in responses,
 * published through dataList and regrouped into dataSource. Since posting leads back to
 * requestDataCommand, initialize has to run before any of this is used.
 */
#include "View-Models/Movie/MovieDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/SaturatingMath.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/Shared/ItemComments.h"

namespace {

constexpr const char* kVideoDetailUnreachable = ReplyTexts::kConnectionFailed;
// Videos are source type 2 of the comment service.
constexpr const char* kVideoSourceType = "2";

}  // namespace

MovieDetailViewModel::MovieDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)),
      movieDetailModel(this->params()["movieDetailModel"].objectAs<MovieDetailModel>()),
      interactiveModel(this->params()["interactiveModel"].objectAs<ViewInteractiveModel>()) {
    // The code from here on dereferences both models unchecked, beginning with the lines below, so
    // empty ones stand in when the params carry none.
    if (!movieDetailModel) movieDetailModel = std::make_shared<MovieDetailModel>();
    if (!interactiveModel) interactiveModel = std::make_shared<ViewInteractiveModel>();
    // What every opener sets; an opener that sets nothing gets the video's own.
    from = movieDetailModel->attribute;
    itemClassName = movieDetailModel->itemClassName;
    discussRequestModel = std::make_shared<DiscussRequestModel>();
    discussRequestModel->pageIndex = "1";
    discussRequestModel->pageSize = kCommentPageSize;
    discussRequestModel->sourceId = movieDetailModel->videoId;
    discussRequestModel->sourceAttr = movieDetailModel->attribute;
    discussRequestModel->sourceType = kVideoSourceType;
    discussRequestModel->parentId = kTopLevelComment;
}

void MovieDetailViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("视频");
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    // Turns a member function into a command. The weak pointer avoids a cycle with the commands
    // the view model holds, and takeUntil ends the work's signal together with the view model's
    // lifetime.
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
        auto self = weak.lock();
        return self ? self->sendComment(input["commentValue"].string(), input["parentId"].string())
                    : Signal<Value>::empty();
    });
    // Each dataList.set reaches dataSource through this binding, so the methods below write
    // dataList alone.
    dataSource.bind(
        dataList.signal().map<Value>([](const Value& rows) { return dataSourceWithDataList(rows); }));
}

// The rows become the single section of the result: [a, b] turns into [[a, b]]. Anything but an
// array gives a null Value.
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
                    // An answer with another code or a null payload clears videoId, so an id from
                    // an earlier load does not linger. A failed connection leaves the id alone and
                    // shows a message instead.
                    bool found = resultCode == 1 && !payload.isNull();
                    self->videoId = found ? payload["data"]["cc_id"].string() : "";
                }
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) {
                KAVOHudUtils::shareInstance().toggleMessage(kVideoDetailUnreachable);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

Signal<Value> MovieDetailViewModel::loadData() {
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    // This is the same object as the member, not a copy, so a page index changed before the
    // subscription is seen by the request.
    auto request = discussRequestModel;
    return Signal<Value>::create([weak, request](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        requestCommentPage(weak, request, subscriber, self->commentsFailed,
                           [weak, subscriber](int count, const Value& rows) {
                               if (auto self = weak.lock()) self->takeCommentPage(count, rows, subscriber);
                           });
        return Disposable();
    });
}

void MovieDetailViewModel::takeCommentPage(int64_t count, const Value& rows,
                                           const Subscriber<Value>& subscriber) {
    bool firstPage = pageNumber(discussRequestModel->pageIndex) == 1;
    // An empty page is taken as the end of the list: the signal completes without a value, whereas
    // a page with rows sends "success" first. The comment count stays as it was.
    if (!rows.isArray() || rows.array().empty()) {
        haveNoMoreDataTip = 1;
        if (firstPage) responses.clear();
        return subscriber.sendCompleted();
    }
    haveNoMoreDataTip = 0;
    // Page 1 replaces what was gathered and a later page is appended: 20 rows held and 20 more
    // from page 2 give 40. The clearing must come before loadPortraitUrl, which pushes onto
    // responses.
    if (firstPage) responses.clear();
    loadPortraitUrl(rows);
    // Overwrites the local count, including the one that sendComment added by itself.
    interactiveModel->commentCount = count;
    subscriber.sendNext(Value("success"));
    subscriber.sendCompleted();
}

void MovieDetailViewModel::loadPortraitUrl(const Value& rows) {
    for (Value& row : withPortraits(rows, userPortraitDic)) responses.push_back(std::move(row));
    // The whole gathered list is published, not just the new rows, because dataSource is rebuilt
    // from this value alone.
    dataList.set(Value(responses));
}

// The leading :: below picks the free function; without it the name would resolve to this method,
// which takes no argument.
void MovieDetailViewModel::reducePageIndex() {
    ::reducePageIndex(discussRequestModel->pageIndex);
}

Signal<Value> MovieDetailViewModel::sendComment(const std::string& text, const std::string& parentId) {
    auto request = signedInComment(text, parentId);
    request->sourceId = movieDetailModel->videoId;
    request->sourceType = kVideoSourceType;
    request->attribute = movieDetailModel->attribute;
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    return postComment(request, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Raised ahead of the reload's answer: 4 becomes 5, and an absent count becomes 1.
        self->interactiveModel->commentCount =
            saturatingAdd(self->interactiveModel->commentCount.value_or(0), int64_t{1});
        // The new comment is on the first page; reloading any other page would append it twice.
        self->discussRequestModel->pageIndex = "1";
        // The index must be reset before this, since loadData takes the page from the shared
        // request; the command ignores the argument passed here.
        self->requestDataCommand->execute(Value(self->discussRequestModel));
    });
}
