/*
 * Gives an image view a user's portrait URL, from the current session's cache or through a lookup
 * handed to the view. The lookup asks the engine by user id and passes the URL back through the
 * answer object, filling the cache on the way when the caching mode allows it.
 */
#include "Views/Chat/PortraitLookup.h"

#include "Categories/Network/KAVOEngine.h"
#include "Utils/AccountSession.h"

namespace {

constexpr const char* kPlaceholder = "icon_portrait";

}  // namespace

void showPortraitOfUser(const std::shared_ptr<UIImageView>& imageView, const std::string& userId,
                        PortraitCaching caching) {
    auto session = AccountSession::current();
    const auto& cache = session->cache.portraitDict;
    if (caching != PortraitCaching::None) {
        // Read and ReadAndFill both look here; they differ only in whether an answer is stored.
        if (auto cached = cache.find(userId); cached != cache.end()) {
            imageView->setImageWithURL(cached->second, UIImage::imageNamed(kPlaceholder));
            return;
        }
    }
    // An answer that comes once its session has ended fills no one's cache.
    std::weak_ptr<AccountSession> asked = session;
    auto lookup = [userId, caching, asked](const UIImageView::LookupAnswer& answer) {
        KAVOEngine::shareManager().gainPortraitUrlFromUserID(
            userId,
            [answer, userId, caching, asked](int, ResultCode resultCode, const Value&, const Value& url) {
                // Any other code stores nothing and shows nothing, so the placeholder stays.
                if (resultCode != 1) return;
                // The lock fails once the session is gone; the cache is then skipped, but the view
                // still gets its URL.
                auto session = asked.lock();
                if (session && caching == PortraitCaching::ReadAndFill)
                    session->cache.portraitDict[userId] = url.string();
                answer.showURL(url.string());
            },
            [](int, const HttpError&) {});
    };
    imageView->setImageWithLookup(lookup, UIImage::imageNamed(kPlaceholder));
}
