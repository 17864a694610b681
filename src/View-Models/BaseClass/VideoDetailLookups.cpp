/*
 * Fetches video details for the rows of a list and shows the rows when the lookups have settled.
 * `lookUp` counts the requests, `lookUpOne` sends one and stores its entry, `settle` counts it
 * off, and `publish` shows the rows and ends the page. The callbacks of one load share its state,
 * while `pageLoad_` marks the newest load.
 */
#include "View-Models/BaseClass/VideoDetailLookups.h"

#include "Categories/Network/KAVOEngine.h"

namespace {

constexpr const char* kLookupFailed = "1";

Value unknownVideo() {
    return Value::Array{"1", ""};
}

}  // namespace

// The lookups of one page: how many are still out per id, and whether one failed.
struct VideoDetailLookups::PageLoad {
    PageLoad(Subscriber<Value> pageSubscriber, std::function<void()> showRows)
        : subscriber(std::move(pageSubscriber)), show(std::move(showRows)) {}

    Subscriber<Value> subscriber;
    std::function<void()> show;
    std::map<std::string, int> outstanding;
    bool failed = false;
    bool finished = false;
};

void VideoDetailLookups::lookUp(const Value& rows, Subscriber<Value> page, std::function<void()> show) {
    auto load = std::make_shared<PageLoad>(std::move(page), std::move(show));
    pageLoad_ = load;
    rowCount_ = rows.count();
    // Counted in full before anything is sent, so an answer that came at once could not end the
    // load early. Two rows with id "7" count 2 and need two answers.
    for (const Value& row : rows.array()) ++load->outstanding[row["FileId"].string()];
    for (const Value& row : rows.array()) lookUpOne(row["FileId"].string(), load);
}

void VideoDetailLookups::lookUpOne(const std::string& id, const std::shared_ptr<PageLoad>& load) {
    videoDetailDic[id] = kPending;
    std::weak_ptr<VideoDetailLookups> weak = shared_from_this();
    KAVOEngine::shareManager().gainVideoDetailInfoWithVideoID(
        id,
        [weak, id, load](int, int resultCode, const Value&, const Value& payload) {
            auto self = weak.lock();
            if (!self) return;
            auto& details = self->videoDetailDic;
            const Value& data = payload["data"];
            if (resultCode != 1 || payload.isNull()) {
                details[id] = self->refused_;
            } else if (data["id"].isNull()) {
                details[id] = unknownVideo();
            } else {
                // Stored under the id in the reply: if "7" was asked and "9" came back, "9" is
                // filled and "7" may still be pending below.
                details[data["id"].string()] =
                    Value::Array{data["cc_image_0"].string(), data["cc_id"].string()};
            }
            // A reply about another video still answers this lookup: nothing is known of it.
            if (details[id] == Value(kPending)) details[id] = unknownVideo();
            self->settle(id, *load);
        },
        [weak, id, load](int, const HttpError&) {
            auto self = weak.lock();
            if (!self) return;
            // Pending entries count too: with an empty map, three rows with different ids meet
            // this once all are sent, while two rows sharing an id leave one entry against two
            // rows.
            if (self->pageLoad_ == load && self->videoDetailDic.size() == self->rowCount_) {
                self->publish(*load, "请求失败");
                return;
            }
            load->failed = true;
            self->videoDetailDic[id] = kLookupFailed;
            self->settle(id, *load);
        });
}

void VideoDetailLookups::settle(const std::string& id, PageLoad& load) {
    if (load.finished) return;
    auto entry = load.outstanding.find(id);
    if (entry != load.outstanding.end() && --entry->second == 0) load.outstanding.erase(entry);
    if (load.outstanding.empty()) publish(load, load.failed ? "请求失败" : "请求成功");
}

// Shows the rows before telling the outcome. A failure can arrive here after the page has ended:
// the rows are shown again, but the subscriber gets nothing more.
void VideoDetailLookups::publish(PageLoad& load, const char* outcome) {
    load.show();
    if (load.finished) return;
    load.finished = true;
    load.subscriber.sendNext(outcome);
    load.subscriber.sendCompleted();
}
