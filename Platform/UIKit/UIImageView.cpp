/*
 * Keeps what a view shows right while pictures arrive late from a replaceable, process-wide
 * loader. Two counters decide whether a late result still counts: request_ for look-up answers and
 * loadGeneration_ for loader replies. Setting a picture, URL or look-up starts with
 * beginRequest(), which moves both on before anything new is stored. Replies go through the main
 * loop before they touch the view, and leaving the window suspends a load that coming back starts
 * again.
 */
#include "Platform/UIKit/UIImageView.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

std::mutex loaderMutex;
UIImageView::ImageLoader& installedLoader() {
    static UIImageView::ImageLoader loader;
    return loader;
}

}  // namespace

UIImageView::UIImageView() {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(CGRect frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIView(CGRect{CGPointZero, image ? image->size() : CGSizeZero}), image_(std::move(image)) {
    setUserInteractionEnabled(false);
}

UIImageView::~UIImageView() {
    pendingLoad_.cancel();
}

std::shared_ptr<UIImage> UIImageView::displayedImage() const {
    // The first frame stands for the whole animation; with no frames the choice falls through.
    if (animating_ && !animationImages_.empty()) return animationImages_.front();
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

void UIImageView::startAnimating() {
    if (!animationImages_.empty()) animating_ = true;
}

CGSize UIImageView::sizeThatFits(CGSize size) const {
    (void)size;
    auto shown = displayedImage();
    return shown ? shown->size() : CGSizeZero;
}

void UIImageView::setImageLoader(ImageLoader loader) {
    std::lock_guard lock(loaderMutex);
    installedLoader() = std::move(loader);
}

bool UIImageView::hasImageLoader() {
    std::lock_guard lock(loaderMutex);
    return static_cast<bool>(installedLoader());
}

bool UIImageView::loadImage(const std::string& url, size_t maxPixelSize, LoadCompletion completion) {
    ImageLoader loader;
    {
        std::lock_guard lock(loaderMutex);
        // Copied out so the loader runs unlocked: one that called back into these functions on the
        // same thread would otherwise deadlock on loaderMutex.
        loader = installedLoader();
    }
    if (!loader) return false;
    loader(url, maxPixelSize, std::move(completion));
    return true;
}

size_t UIImageView::shownPixelSize() const {
    const auto& screen = UIScreen::mainScreen();
    CGSize size = bounds().size;
    if (size.width <= 0 || size.height <= 0) size = screen.bounds().size;
    // A 40.25 × 30 point view at scale 2 gives 80.5, rounded up to 81.
    return static_cast<size_t>(std::ceil(std::max(size.width, size.height) * screen.scale()));
}

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
    beginRequest();
    image_ = std::move(image);
}

void UIImageView::setImageWithURL(const std::string& url, std::shared_ptr<UIImage> placeholder,
                                  Completed completed) {
    beginRequest();
    image_ = std::move(placeholder);
    loadURL(url, std::move(completed));
}

void UIImageView::setImageWithLookup(Lookup lookup, std::shared_ptr<UIImage> placeholder) {
    beginRequest();
    image_ = std::move(placeholder);
    // Runs last, so an answer given at once carries the new request number and replaces the
    // placeholder.
    if (lookup) lookup(LookupAnswer(weak_from_this(), request_));
}

void UIImageView::beginRequest() {
    cancelCurrentImageLoad();
    imageURL_.clear();
}

void UIImageView::loadURL(const std::string& url, Completed completed) {
    imageURL_ = url;
    if (url.empty()) return;
    loadingURL_ = url;
    loadCompleted_ = std::move(completed);
    startLoad();
}

std::shared_ptr<UIImageView> UIImageView::LookupAnswer::wantingView() const {
    auto view = std::static_pointer_cast<UIImageView>(view_.lock());
    // A look-up run as request 4 gets null once setImage() has made it 5, so its answer changes
    // nothing.
    return view && view->request_ == request_ ? view : nullptr;
}

void UIImageView::LookupAnswer::showURL(const std::string& url) const {
    auto view = wantingView();
    if (!view) return;
    // A later answer to the same request replaces an earlier one.
    view->dropLoad();
    view->loadURL(url, nullptr);
}

void UIImageView::LookupAnswer::showImage(std::shared_ptr<UIImage> image) const {
    auto view = wantingView();
    if (!view) return;
    // dropLoad() leaves request_ as it is, so the same look-up may answer again.
    view->dropLoad();
    view->imageURL_.clear();
    view->image_ = std::move(image);
}

void UIImageView::startLoad() {
    uint64_t generation = ++loadGeneration_;
    std::weak_ptr<Object> weak = weak_from_this();
    LoadCompletion load([weak, generation, url = loadingURL_](std::shared_ptr<UIImage> loaded) {
        dispatchMain([weak, generation, url, loaded] {
            auto self = std::static_pointer_cast<UIImageView>(weak.lock());
            // A load started as generation 7 and then given up leaves the counter at 8 or more, so
            // its reply stops here.
            if (!self || self->loadGeneration_ != generation) return;
            self->pendingLoad_ = {};
            self->loadingURL_.clear();
            auto picture = loaded ? loaded->imageLoadedFrom(url) : nullptr;
            if (picture) self->image_ = picture;
            // The load's URL and handle are cleared before this runs, so the callback may start
            // another request on the view. After a failure it gets null and the old picture stays.
            if (auto completed = std::move(self->loadCompleted_)) completed(picture, url);
        });
    });
    pendingLoad_ = load;
    if (!loadImage(loadingURL_, shownPixelSize(), load)) {
        pendingLoad_ = {};
        loadingURL_.clear();
    }
}

void UIImageView::giveUpLoad() {
    // The counter moves and pendingLoad_ is emptied before cancel(), so whatever cancelling sets
    // off finds the load already gone.
    ++loadGeneration_;
    auto pending = std::exchange(pendingLoad_, {});
    pending.cancel();
}

void UIImageView::dropLoad() {
    giveUpLoad();
    loadingURL_.clear();
    loadCompleted_ = nullptr;
    // Left set, this would make didMoveToWindow() start a load again with no URL.
    loadSuspended_ = false;
}

void UIImageView::cancelCurrentImageLoad() {
    ++request_;
    dropLoad();
}

void UIImageView::willMoveToWindow(UIWindow* newWindow) {
    UIView::willMoveToWindow(newWindow);
    // A picture no one sees would hold a connection that a shown one waits for.
    if (!newWindow && pendingLoad_) {
        // Not dropLoad(): loadingURL_ and loadCompleted_ must survive for startLoad() to ask
        // again.
        giveUpLoad();
        loadSuspended_ = true;
    }
}

void UIImageView::didMoveToWindow() {
    UIView::didMoveToWindow();
    if (loadSuspended_ && window()) {
        loadSuspended_ = false;
        startLoad();
    }
}

void UIImageView::describe(ScreenDescription& description) const {
    if (omittedFromDescription_) return;
    auto shown = displayedImage();
    // A view with no picture adds no line; a highlighted or animating one is described by the
    // picture displayedImage() picks.
    if (!shown) return;
    std::string line = "image " + quotedForDescription(shown->displayName());
    if (animating_) line += " animating";
    description.addLine(line);
}
