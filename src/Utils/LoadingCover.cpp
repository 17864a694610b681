/*
 * Ties the loading cover to a command's executing signal: true shows it, false hides it. The
 * subscriber holds the view weakly, so signals after the view has gone do nothing.
 */
#include "Utils/LoadingCover.h"

#include "Utils/KAVOHudUtils.h"

namespace {

constexpr unsigned kAtAThird = 1;

}  // namespace

Disposable coverWhileExecuting(const Command& command, const std::shared_ptr<UIView>& view) {
    std::weak_ptr<UIView> weakView = view;
    return command.executing().subscribeNext([weakView](bool running) {
        auto shown = weakView.lock();
        if (!shown) return;
        if (running) {
            KAVOHudUtils::shareInstance().toggleLoadingInView(shown, kAtAThird, false);
        } else {
            KAVOHudUtils::shareInstance().hideLoadingInView(shown);
        }
    });
}
