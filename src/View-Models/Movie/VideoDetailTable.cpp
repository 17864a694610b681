/*
 * Looks up video details for a page of ids and reports when the last one has settled. Each
 * `lookUp` call makes its own `PageLookup`, shared by that call's callbacks, so several pages can
 * be in progress over the one table. Every reply ends in `settle`, which updates the table before
 * telling the page.
 */
#include "View-Models/Movie/VideoDetailTable.h"

#include "Categories/Network/KAVOEngine.h"

namespace {

constexpr const char* kVideoDetailPending = "";

Value noPair() {
    return Value::Array{"1", ""};
}

}  // namespace

// One page's lookups: the ids still pending and whether one of them failed.
struct VideoDetailTable::PageLookup {
    std::set<std::string> pending;
    bool failed = false;
    VideoDetailTable::Answered answered;
    VideoDetailTable::Settled settled;
};

void VideoDetailTable::lookUp(const std::vector<std::string>& ids, Answered answered, Settled settled) {
    auto page = std::make_shared<PageLookup>();
    page->answered = std::move(answered);
    page->settled = std::move(settled);
    // The set drops duplicates: ids a, a, b make two calls and two settled pairs.
    page->pending.insert(ids.begin(), ids.end());
    if (page->pending.empty()) {
        page->settled(false);
        return;
    }
    for (const std::string& id : ids) entries_.set(id, kVideoDetailPending);
    std::weak_ptr<VideoDetailTable> weak = weak_from_this();
    // Walks a copy, because `settle` erases from `pending` and would disturb the loop if a reply
    // came during the call.
    for (const std::string& id : std::set<std::string>(page->pending)) {
        KAVOEngine::shareManager().gainVideoDetailInfoWithVideoID(
            id,
            [weak, page, id](int, int resultCode, const Value&, const Value& payload) {
                auto self = weak.lock();
                if (!self) return;
                const Value& data = payload["data"];
                // All four conditions must hold; a successful answer lacking either key is treated
                // as having no pair.
                bool complete = resultCode == 1 && !data["id"].isNull() && data.contains("cc_image_0") &&
                                data.contains("cc_id");
                Value pair = complete
                                 ? Value(Value::Array{data["cc_image_0"].string(), data["cc_id"].string()})
                                 : noPair();
                std::string answeredId = complete ? data["id"].string() : id;
                // An answer about another video still tells what that video looks like; this one
                // stays without a pair.
                if (answeredId != id) self->setPair(answeredId, pair);
                self->settle(page, id, answeredId == id ? pair : noPair(), false);
            },
            [weak, page, id](int, const HttpError&) {
                if (auto self = weak.lock()) self->settle(page, id, noPair(), true);
            });
    }
}

void VideoDetailTable::setPair(const std::string& id, const Value& pair) {
    entries_.set(id, pair);
}

void VideoDetailTable::settle(const std::shared_ptr<PageLookup>& page, const std::string& id,
                              const Value& pair, bool failed) {
    // A second reply for the same id stops here, which also keeps `settled` from running twice.
    if (!page->pending.erase(id)) return;
    setPair(id, pair);
    page->failed = page->failed || failed;
    // Must precede `settled`, whose receiver shows rows that `answered` has just filled.
    page->answered(id, pair);
    if (page->pending.empty()) page->settled(page->failed);
}
