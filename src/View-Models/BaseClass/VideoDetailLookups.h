#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/Reactive/Signal.h"

// The video-detail lookups behind a paged list whose rows show video covers: each page load looks
// up every row listed so far (by its "FileId") and shows the rows once every lookup has settled.
// A reply about another id, or a failure, still settles the lookup it answers, so a load always
// ends. Main thread only; owned by its list's view model.
//
//   lookups->lookUp(rows, pageSubscriber, [weak] { if (auto self = weak.lock()) self->show(); });
class VideoDetailLookups : public std::enable_shared_from_this<VideoDetailLookups> {
public:
    // The entry of an id while its lookup runs.
    static constexpr const char* kPending = "";

    // `refused` is the entry of an id whose reply carries another result code or no payload.
    explicit VideoDetailLookups(Value refused) : refused_(std::move(refused)) {}

    // Id to "" while its lookup runs, [cover URL, hosted-video id] when the service knows it,
    // ["1", ""] when it does not, "1" after a failed lookup. Kept across loads.
    std::map<std::string, Value> videoDetailDic;

    // Looks up each row of `rows`; once all have settled runs `show` and ends `page` with
    // "请求成功", or "请求失败" after a failed lookup. A failure while every row already has an
    // entry shows the rows at once; the lookups still out then only fill their entries. A newer
    // call takes over: an older load's failure never shows the newer rows.
    void lookUp(const Value& rows, Subscriber<Value> page, std::function<void()> show);

private:
    struct PageLoad;

    void lookUpOne(const std::string& id, const std::shared_ptr<PageLoad>& load);
    void settle(const std::string& id, PageLoad& load);
    void publish(PageLoad& load, const char* outcome);

    Value refused_;
    std::shared_ptr<PageLoad> pageLoad_;
    size_t rowCount_ = 0;
};
