/*
 * Puts a dimmed backdrop and a centred view over a host and fades both in, then fades them out and
 * removes them on hide. The presenter holds both views and is used for one showing: once hiding
 * has begun it is never reset.
 */
#include "Platform/UIKit/PopupPresenter.h"

#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/ViewOverlay.h"

namespace {

// The dimmed veil between a pop-up and the screen under it; a check of what a finger reaches tells
// it by its class.
class PopupBackdrop : public UIView {
public:
    using UIView::UIView;
    std::string className() const override { return "PopupBackdrop"; }
};

}  // namespace

std::shared_ptr<PopupPresenter> PopupPresenter::show(const std::shared_ptr<UIView>& host,
                                                     std::shared_ptr<UIView> content,
                                                     std::function<void()> backdropTapped) {
    auto presenter = std::make_shared<PopupPresenter>();
    presenter->content_ = std::move(content);
    // Without a host or content the presenter comes back with no backdrop, so a later hide returns
    // early and its completion does not run.
    if (!host || !presenter->content_) return presenter;
    CGRect bounds = host->bounds();
    presenter->backdrop_ = std::make_shared<PopupBackdrop>(bounds);
    presenter->backdrop_->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
    if (backdropTapped) {
        presenter->backdrop_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
            [backdropTapped](const std::shared_ptr<UIGestureRecognizer>&) { backdropTapped(); }));
    }
    // The backdrop goes in before the content, so that the content is laid over it.
    addOverlay(host, presenter->backdrop_);
    CGRect frame = presenter->content_->frame();
    // A view 200 wide in a host 320 wide whose bounds start at 0 gets x = (320 - 200) / 2 = 60.
    frame.origin.x = bounds.origin.x + (bounds.size.width - frame.size.width) / 2;
    frame.origin.y = bounds.origin.y + (bounds.size.height - frame.size.height) / 2;
    presenter->content_->setFrame(frame);
    addOverlay(host, presenter->content_);
    presenter->backdrop_->setAlpha(0);
    presenter->content_->setAlpha(0);
    // The fade-in does not keep the presenter alive; if it is already gone, the block does
    // nothing.
    std::weak_ptr<PopupPresenter> weak = presenter;
    UIView::animateWithDuration(kFadeSeconds, [weak] {
        if (auto self = weak.lock()) {
            self->backdrop_->setAlpha(1);
            self->content_->setAlpha(1);
        }
    });
    return presenter;
}

void PopupPresenter::hide(std::function<void()> completion) {
    if (hiding_ || !backdrop_) return;
    hiding_ = true;
    // Held strongly by both blocks, so the views can still be removed if the caller drops the
    // presenter during the fade.
    auto self = shared_from_this();
    UIView::animateWithDuration(
        kFadeSeconds,
        [self] {
            self->backdrop_->setAlpha(0);
            self->content_->setAlpha(0);
        },
        [self, completion](bool) {
            self->backdrop_->removeFromSuperview();
            self->content_->removeFromSuperview();
            if (completion) completion();
        });
}
