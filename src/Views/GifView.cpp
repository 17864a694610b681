#include "Views/GifView.h"

#include <chrono>

#include "Platform/UIKit/UIWindow.h"

namespace {

constexpr std::chrono::milliseconds kFrameInterval{120};

}  // namespace

GifView::GifView(CGRect frame, std::string data) : UIView(frame) {
    start(CGImageSource::createWithData(std::move(data)));
}

GifView::GifView(CGRect frame, const std::filesystem::path& filePath) : UIView(frame) {
    start(CGImageSource::createWithURL(filePath));
}

void GifView::start(std::shared_ptr<CGImageSource> source) {
    gif_ = std::move(source);
    count_ = gif_ ? gif_->count() : 0;
    // The timer dies with the view, so the raw pointer never outlives it.
    timer_ = std::make_unique<ScheduledTimer>(kFrameInterval, true, [this] { play(); });
    play();
}

void GifView::play() {
    ++index_;
    if (count_ != 0) index_ %= count_;
    auto frame = gif_ ? gif_->createImageAtIndex(index_) : nullptr;
    layer().contents = frame ? UIImage::imageWithCGImage(frame) : nullptr;
}

void GifView::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void GifView::removeFromSuperview() {
    stop();
    UIView::removeFromSuperview();
}

void GifView::willMoveToWindow(UIWindow* newWindow) {
    // An ancestor taken out of the window takes this view out of the tree too.
    if (!newWindow && window()) stop();
    UIView::willMoveToWindow(newWindow);
}
