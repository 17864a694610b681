/*
 * Steps through a GIF with a repeating timer, each tick of which advances the index, decodes that
 * frame and hands it to the layer. Both constructors meet in start(). Dropping the timer is common
 * to a pause and a final stop; paused_ tells them apart and lets didMoveToWindow() resume.
 */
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
    schedule();
    play();
}

void GifView::schedule() {
    // The timer dies with the view, so the raw pointer never outlives it.
    timer_ = std::make_unique<ScheduledTimer>(kFrameInterval, true, [this] { play(); });
}

void GifView::play() {
    ++index_;
    // With 3 frames the index runs 1, 2, 0, 1; with one it stays 0. A count of 0 is passed over
    // because the remainder would be undefined.
    if (count_ != 0) index_ %= count_;
    auto frame = gif_ ? gif_->createImageAtIndex(index_) : nullptr;
    layer().contents = frame ? UIImage::imageWithCGImage(frame) : nullptr;
}

void GifView::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    paused_ = false;
}

void GifView::removeFromSuperview() {
    // Stopping first means that leaving the window finds nothing playing, so the removal is not
    // taken for a pause.
    stop();
    UIView::removeFromSuperview();
}

void GifView::willMoveToWindow(UIWindow* newWindow) {
    UIView::willMoveToWindow(newWindow);
    if (newWindow || !window() || !isPlaying()) return;
    stop();
    // Set after stop(), which clears it.
    paused_ = true;
}

void GifView::didMoveToWindow() {
    UIView::didMoveToWindow();
    if (window() && paused_) {
        paused_ = false;
        schedule();
    }
}
