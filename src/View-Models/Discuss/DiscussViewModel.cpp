/*
 * Loads and sends the comments of one item and keeps its counters in step with the server's
 * answers. The constructor works out the item's comment source, which both the page request and
 * new comments use. A loaded page updates the count first, then its rows gain portraits and join
 * `responses`, which is set on dataList and mapped to sections for the screen. Sending a comment
 * goes back to page 1 and runs the load command again. Changes to the shared counters are
 * announced through interactiveRevision.
 */
#include "View-Models/Discuss/DiscussViewModel.h"

#include "Models/Comment.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/SaturatingMath.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "View-Models/Shared/ItemComments.h"

namespace {

const char* const kNoMoreComments = "没有更多内容";

// Every cached row of the item in the list of its kind, whoever's row it is.
template <class Record>
void setCommentedCount(Context& context, const char* keyAttribute, const std::string& itemId, int64_t count) {
    auto predicate = Predicate::predicateWithFormat(std::string(keyAttribute) + " = %@", itemId);
    for (const auto& row : Record::findAllWithPredicate(predicate, context)) row->commentedCount = count;
}

}  // namespace

DiscussViewModel::DiscussViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)) {
    // An opener may pass a dictionary holding the item and its counters, or the bare item. With a
    // bare item, interactiveModel is left unset here.
    if (this->params().isDictionary()) {
        dataListModel = this->params()["dataListModel"];
        interactiveModel = this->params()["interactiveModel"];
    } else {
        dataListModel = this->params();
    }
    // This needs dataListModel, so it comes after the parameters are read. The commands wait for
    // initialize, because shared_from_this cannot be used inside a constructor.
    initDiscussRequestModel();
}

void DiscussViewModel::initDiscussRequestModel() {
    discussRequestModel = std::make_shared<DiscussRequestModel>();
    discussRequestModel->pageIndex = "1";
    discussRequestModel->pageSize = kCommentPageSize;
    source_ = discussSourceOf(dataListModel);
    // An item of an unknown kind keeps a request with page fields but no source or parent, and
    // resourceType is not touched.
    if (!source_) return;
    resourceType = source_->resourceType;
    discussRequestModel->sourceId = source_->sourceId;
    discussRequestModel->sourceType = source_->sourceType;
    discussRequestModel->sourceAttr = source_->sourceAttribute;
    discussRequestModel->parentId = kTopLevelComment;
}

void DiscussViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("评论");
    std::weak_ptr<DiscussViewModel> weak = std::static_pointer_cast<DiscussViewModel>(shared_from_this());
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->loadData().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
    });
    // Unlike loading, sending is not tied to the view model's lifetime here, so closing the screen
    // does not cut off a comment on its way through this command.
    sendCommentCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        return self ? self->_sendComment(input["commentValue"].string(), input["parentId"].string())
                    : Signal<Value>::empty();
    });
    dataSource.bind(dataList.signal().map(&DiscussViewModel::dataSourceWithDataList));
    haveNoMoreDataTip.set(0);
}

// The leading :: reaches the free function of the same name; without it the lookup would stop at
// this member, which takes no argument.
void DiscussViewModel::reducePageIndex() {
    ::reducePageIndex(discussRequestModel->pageIndex);
}

std::optional<KAVOSections> DiscussViewModel::dataSourceWithDataList(const Value& dataList) {
    // Null means nothing has been loaded yet and gives no sections at all, whereas an empty array
    // gives one section without rows.
    if (dataList.isNull()) return std::nullopt;
    std::vector<Value> comments;
    for (const auto& comment : JsonModel::modelsOfClass<Comment>(dataList)) comments.emplace_back(comment);
    return KAVOSections{std::move(comments)};
}

Signal<Value> DiscussViewModel::loadData() {
    std::weak_ptr<DiscussViewModel> weak = std::static_pointer_cast<DiscussViewModel>(shared_from_this());
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        if (!self) {
            subscriber.sendCompleted();
            return Disposable();
        }
        requestCommentPage(weak, self->discussRequestModel, subscriber, self->lastLoadFailed,
                           [weak, subscriber](int count, const Value& rows) {
                               if (auto self = weak.lock()) self->takeCommentPage(count, rows, subscriber);
                           });
        return Disposable();
    });
}

void DiscussViewModel::takeCommentPage(int64_t count, const Value& rows,
                                       const Subscriber<Value>& subscriber) {
    // The count is taken before the rows are looked at, so a page without rows still refreshes it.
    takeCommentCount(count);
    bool firstPage = pageNumber(discussRequestModel->pageIndex) == 1;
    if (rows.isArray() && rows.count() > 0) {
        // A first page with rows starts the list afresh and later pages extend it: 20 comments on
        // page 1 and 5 on page 2 show 25.
        if (firstPage) responses = Value::Array{};
        // loadPortraitUrl completes the subscriber itself, so returning here keeps the completion
        // below from being sent a second time.
        return loadPortraitUrl(rows, subscriber);
    }
    haveNoMoreDataTip.set(1);
    // Running out of rows is worth a message after paging on. On page 1 it just means there are no
    // comments to show, and the tip flag alone is set.
    if (!firstPage) KAVOHudUtils::shareInstance().toggleMessage(kNoMoreComments);
    subscriber.sendCompleted();
}

void DiscussViewModel::loadPortraitUrl(const Value& rows, const Subscriber<Value>& subscriber) {
    if (!responses.isArray()) responses = Value::Array{};
    for (Value& row : withPortraits(rows, userPortraitDic)) responses.append(std::move(row));
    // The rows are set before "success" is sent, so a subscriber that reacts to it finds them in
    // place.
    dataList.set(responses);
    subscriber.sendNext("success");
    subscriber.sendCompleted();
}

void DiscussViewModel::setCommentCount(int64_t count) {
    auto shared = counters();
    if (!shared) return;
    shared->commentCount = count;
    // The count changes inside a shared object, which by itself tells no observer. Moving the
    // revision on, say from 4 to 5, gives them a change to react to.
    interactiveRevision.set(interactiveRevision.get() + 1);
}

void DiscussViewModel::takeCommentCount(int64_t count) {
    setCommentCount(count);
    if (!source_) return;
    std::string type = source_->sourceType;
    std::string itemId = source_->sourceId;
    // The choice goes by the source type, not by resourceType. A stored favourite has resourceType
    // 5 but source type "1", so it updates the cached resource rows as well. Other types have no
    // cached list here to update.
    if (type != "1" && type != "2" && type != "3") return;
    // The block gets its own copies and does not capture the view model, so it does not depend on
    // how long that lives.
    CoreDataStack::saveWithBlock([type, itemId, count](Context& context) {
        if (type == "1") {
            setCommentedCount<DataListRecord>(context, "resourceId", itemId, count);
        } else if (type == "2") {
            setCommentedCount<MovieListRecord>(context, "videoId", itemId, count);
        } else {
            setCommentedCount<ExamListRecord>(context, "examId", itemId, count);
        }
    });
}

Signal<Value> DiscussViewModel::_sendComment(const std::string& text, const std::string& parentId) {
    auto request = signedInComment(text, parentId);
    // An item without a source still posts its comment, with the source fields as signedInComment
    // left them.
    if (source_) {
        request->sourceId = source_->sourceId;
        request->sourceType = source_->sourceType;
        request->attribute = source_->sourceAttribute;
    }
    return _requestComment(request);
}

Signal<Value> DiscussViewModel::_requestComment(const std::shared_ptr<CommentRequestModel>& request) {
    std::weak_ptr<DiscussViewModel> weak = std::static_pointer_cast<DiscussViewModel>(shared_from_this());
    return postComment(request, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // The count rises at once, from 41 to 42 for instance, and the reload below then replaces
        // it with the server's figure. The addition stops at the largest value instead of
        // overflowing.
        if (auto shared = self->counters())
            self->setCommentCount(saturatingAdd(shared->commentCount.value_or(0), int64_t{1}));
        // The new comment is on page 1; reloading the last page shown would repeat its rows.
        self->discussRequestModel->pageIndex = "1";
        // The flag may still be set from an earlier end of the list. It and the page number must
        // be reset before the command runs, since the load reads the page from the shared request.
        self->haveNoMoreDataTip.set(0);
        self->requestDataCommand->execute();
    });
}

std::shared_ptr<CollectRequestModel> DiscussViewModel::collectRequest() {
    fillCollectRequest(dataListModel, *collectRequestModel);
    auto shared = counters();
    // The method asks for the opposite of the present state: 0 when the counters show the item as
    // stored, 1 when they do not or when there are no counters. The same request object is
    // refilled and returned on each call, so one handed out earlier changes too.
    collectRequestModel->method = shared && shared->hasStored.value_or(0) ? 0 : 1;
    return collectRequestModel;
}

std::shared_ptr<PraiseRequestModel> DiscussViewModel::praiseRequest() {
    fillPraiseRequest(dataListModel, *praiseRequestModel);
    auto shared = counters();
    // Follows the same rule as the favourite request, judged by hasPraised.
    praiseRequestModel->method = shared && shared->hasPraised.value_or(0) ? 0 : 1;
    return praiseRequestModel;
}

bool DiscussViewModel::applyToggleAnswer(ItemToggle toggle, const Value& answer) {
    // An accepted "cancel" gives off and a step of -1; an accepted request of any other method
    // gives on and a step of 1. A refused "cancel" gives on again and a refused praise gives off,
    // both with a step of 0.
    bool succeeded = answer["isSuccess"].string() == "1";
    bool cancelled = answer["method"].string() == "cancel";
    // Success shows the new state; a refusal brings back the state before the touch.
    bool on = succeeded ? !cancelled : cancelled;
    auto count = setItemToggle(dataListModel, toggle, on, succeeded ? (on ? 1 : -1) : 0);
    auto shared = counters();
    // After a refusal the item's flag has been put back, but the shared counters were not changed
    // by the request and need no update. On success they take the item's resulting count, so the
    // two agree.
    if (count && shared && succeeded) {
        bool favourite = toggle == ItemToggle::Favourite;
        (favourite ? shared->hasStored : shared->hasPraised) = on ? 1 : 0;
        (favourite ? shared->collectCount : shared->praisedCount) = *count;
        interactiveRevision.set(interactiveRevision.get() + 1);
    }
    return on;
}
