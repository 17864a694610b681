#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIView.h"

// Shows a view centred over a host view on a dimmed backdrop, fading in on the main loop, and
// hides it again with an optional completion once it has faded out. Backdrop taps are reported
// only when a handler is given.
//
//   auto popup = PopupPresenter::show(navigationController->view(), pop, [=] { popup->hide(); });
//   popup->hide([=] { ... });
class PopupPresenter : public std::enable_shared_from_this<PopupPresenter> {
public:
    static constexpr double kFadeSeconds = 0.25;

    static std::shared_ptr<PopupPresenter> show(const std::shared_ptr<UIView>& host,
                                                std::shared_ptr<UIView> content,
                                                std::function<void()> backdropTapped = {});
    // Fades out and takes the pop-up away; `completion` runs after that. A second call does nothing.
    void hide(std::function<void()> completion = {});

    const std::shared_ptr<UIView>& backdrop() const { return backdrop_; }
    const std::shared_ptr<UIView>& content() const { return content_; }

private:
    std::shared_ptr<UIView> backdrop_;
    std::shared_ptr<UIView> content_;
    bool hiding_ = false;
};
