#include "Views/Chat/PortraitLookup.h"

#include "Categories/Network/KAVOEngine.h"
#include "Utils/KAVOCacheManage.h"

namespace {

constexpr const char* kPlaceholder = "icon_portrait";

}  // namespace

void showPortraitOfUser(const std::shared_ptr<UIImageView>& imageView, const std::string& userId,
                        PortraitCaching caching, std::function<bool()> stillWanted) {
    auto& cache = KAVOCacheManage::sharedInstance().portraitDict;
    if (caching != PortraitCaching::None) {
        if (auto cached = cache.find(userId); cached != cache.end()) {
            imageView->setImageWithURL(cached->second, UIImage::imageNamed(kPlaceholder));
            return;
        }
    }
    imageView->setImage(UIImage::imageNamed(kPlaceholder));
    std::weak_ptr<UIImageView> portrait = imageView;
    KAVOEngine::shareManager().gainPortraitUrlFromUserID(
        userId,
        [portrait, userId, caching, stillWanted = std::move(stillWanted)](int, ResultCode resultCode,
                                                                          const Value&, const Value& url) {
            if (resultCode != 1) return;
            if (caching == PortraitCaching::ReadAndFill)
                KAVOCacheManage::sharedInstance().portraitDict[userId] = url.string();
            auto view = portrait.lock();
            if (view && (!stillWanted || stillWanted()))
                view->setImageWithURL(url.string(), UIImage::imageNamed(kPlaceholder));
        },
        [](int, const HttpError&) {});
}
