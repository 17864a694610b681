#include "Views/Chat/PortraitLookup.h"

#include "Categories/Network/KAVOEngine.h"
#include "Utils/KAVOCacheManage.h"

namespace {

constexpr const char* kPlaceholder = "icon_portrait";

}  // namespace

void showPortraitOfUser(const std::shared_ptr<UIImageView>& imageView, const std::string& userId,
                        PortraitCaching caching) {
    auto& cache = KAVOCacheManage::sharedInstance().portraitDict;
    if (caching != PortraitCaching::None) {
        if (auto cached = cache.find(userId); cached != cache.end()) {
            imageView->setImageWithURL(cached->second, UIImage::imageNamed(kPlaceholder));
            return;
        }
    }
    auto lookup = [userId, caching](const UIImageView::LookupAnswer& answer) {
        KAVOEngine::shareManager().gainPortraitUrlFromUserID(
            userId,
            [answer, userId, caching](int, ResultCode resultCode, const Value&, const Value& url) {
                if (resultCode != 1) return;
                if (caching == PortraitCaching::ReadAndFill)
                    KAVOCacheManage::sharedInstance().portraitDict[userId] = url.string();
                answer.showURL(url.string());
            },
            [](int, const HttpError&) {});
    };
    imageView->setImageWithLookup(lookup, UIImage::imageNamed(kPlaceholder));
}
