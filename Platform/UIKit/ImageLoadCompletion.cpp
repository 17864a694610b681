/*
 * Hands a loaded image to its receiver unless cancelled, with a mutex guarding the shared state.
 */
#include "Platform/UIKit/ImageLoadCompletion.h"

void ImageLoadCompletion::operator()(std::shared_ptr<UIImage> image) const {
    if (!state_) return;
    Delivery deliver;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled) return;
        // Copied out so that the callback runs without the lock and may itself call cancel.
        deliver = state_->deliver;
    }
    if (deliver) deliver(std::move(image));
}

void ImageLoadCompletion::onCancel(std::function<void()> giveUp) const {
    if (!state_ || !giveUp) return;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled) {
            state_->giveUp = std::move(giveUp);
            return;
        }
    }
    // Already cancelled, so the handler runs at once instead of being stored.
    giveUp();
}

void ImageLoadCompletion::cancel() const {
    if (!state_) return;
    std::function<void()> giveUp;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled) return;
        // Set under the lock, so giveUp runs at most once.
        state_->cancelled = true;
        giveUp = std::move(state_->giveUp);
        // What the delivery holds goes now, not when the loader lets go of its copy.
        state_->deliver = nullptr;
    }
    if (giveUp) giveUp();
}
