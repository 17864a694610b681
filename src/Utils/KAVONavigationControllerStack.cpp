/*
 * Turns each navigation request of the services object into a UIKit call on the top entry of a
 * list of navigation controllers. A request reaches the hooks object, which forwards it to the
 * stack if that still exists; the stack then has the router make a screen where one is needed.
 * Pushing and popping screens leaves the list as it is, while presenting adds an entry, dismissing
 * removes one and resetting the root replaces them all. Until a first controller is in the list,
 * only a root reset has an effect.
 */
#include "Utils/KAVONavigationControllerStack.h"

#include <algorithm>

#include "AppDelegate.h"
#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIWindow.h"
#include "Utils/KAVORouter.h"

// Hears the services object's requests on the stack's behalf; holds the stack weakly.
class KAVONavigationControllerStack::Hooks final : public KAVONavigationProtocol {
public:
    // The stack owns this object through `hooks_`, so a strong pointer back would form a cycle and
    // neither would be freed.
    explicit Hooks(std::weak_ptr<KAVONavigationControllerStack> stack) : stack_(std::move(stack)) {}

    void pushViewModel(const KAVOViewModelPtr& viewModel, bool animated) override {
        if (auto stack = stack_.lock()) stack->push(viewModel, animated);
    }
    void popViewModelAnimated(bool animated) override {
        if (auto stack = stack_.lock()) stack->pop(animated);
    }
    void popToRootViewModelAnimated(bool animated) override {
        if (auto stack = stack_.lock()) stack->popToRoot(animated);
    }
    void presentViewModel(const KAVOViewModelPtr& viewModel, bool animated,
                          std::function<void()> completion) override {
        // When the stack is gone the request is dropped together with its completion, which then
        // never runs.
        if (auto stack = stack_.lock()) stack->present(viewModel, animated, std::move(completion));
    }
    void dismissViewModelAnimated(bool animated, std::function<void()> completion) override {
        if (auto stack = stack_.lock()) stack->dismiss(animated, std::move(completion));
    }
    void resetRootViewModel(const KAVOViewModelPtr& viewModel) override {
        if (auto stack = stack_.lock()) stack->resetRoot(viewModel);
    }

private:
    std::weak_ptr<KAVONavigationControllerStack> stack_;
};

namespace {

// A screen that is itself a navigation controller is used as it is; another becomes the content of
// a new one, so every entry made here can be pushed on.
UINavigationControllerPtr wrapped(const UIViewControllerPtr& screen) {
    if (auto navigationController = std::dynamic_pointer_cast<UINavigationController>(screen)) {
        return navigationController;
    }
    return std::make_shared<KAVONavigationController>(screen);
}

std::shared_ptr<UIWindow> applicationWindow() {
    auto delegate = std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
    return delegate ? delegate->window : nullptr;
}

}  // namespace

KAVONavigationControllerStack::KAVONavigationControllerStack(
    std::shared_ptr<KAVOViewModelServicesImpl> services)
    : services_(std::move(services)) {}

std::shared_ptr<KAVONavigationControllerStack> KAVONavigationControllerStack::create(
    std::shared_ptr<KAVOViewModelServicesImpl> services) {
    // The constructor is private, which rules out `make_shared`. Registration waits until this
    // pointer owns the stack, because `shared_from_this()` needs an owner.
    std::shared_ptr<KAVONavigationControllerStack> stack(
        new KAVONavigationControllerStack(std::move(services)));
    stack->registNavigationHooks();
    return stack;
}

void KAVONavigationControllerStack::registNavigationHooks() {
    hooks_ =
        std::make_shared<Hooks>(std::static_pointer_cast<KAVONavigationControllerStack>(shared_from_this()));
    services_->addNavigationObserver(hooks_);
}

void KAVONavigationControllerStack::pushNavigationController(
    const UINavigationControllerPtr& navigationController) {
    if (!navigationController) return;
    // Compares pointers, so adding the same controller twice keeps its one entry and its place.
    if (std::find(navigationControllers_.begin(), navigationControllers_.end(), navigationController) !=
        navigationControllers_.end()) {
        return;
    }
    navigationControllers_.push_back(navigationController);
}

UINavigationControllerPtr KAVONavigationControllerStack::popNavigationController() {
    if (navigationControllers_.empty()) return nullptr;
    UINavigationControllerPtr top = navigationControllers_.back();
    navigationControllers_.pop_back();
    return top;
}

UINavigationControllerPtr KAVONavigationControllerStack::topNavigationController() const {
    return navigationControllers_.empty() ? nullptr : navigationControllers_.back();
}

void KAVONavigationControllerStack::push(const KAVOViewModelPtr& viewModel, bool animated) {
    auto top = topNavigationController();
    auto screen = KAVORouter::sharedInstance().viewControllerForViewModel(viewModel);
    // A null screen has been logged by the router unless the view model was null; the request then
    // ends here.
    if (top && screen) top->pushViewController(screen, animated);
}

void KAVONavigationControllerStack::pop(bool animated) {
    if (auto top = topNavigationController()) top->popViewControllerAnimated(animated);
}

void KAVONavigationControllerStack::popToRoot(bool animated) {
    if (auto top = topNavigationController()) top->popToRootViewControllerAnimated(animated);
}

void KAVONavigationControllerStack::present(const KAVOViewModelPtr& viewModel, bool animated,
                                            std::function<void()> completion) {
    // Read before the new controller joins the list; afterwards the top would be the presented
    // controller itself. From [root], presenting A gives [root, A], and later pushes go onto A.
    auto presenting = topNavigationController();
    auto screen = KAVORouter::sharedInstance().viewControllerForViewModel(viewModel);
    // Returning here leaves the list unchanged and does not call the completion.
    if (!presenting || !screen) return;
    auto presented = wrapped(screen);
    pushNavigationController(presented);
    presenting->presentViewController(presented, animated, std::move(completion));
}

// The root entry presents nothing, so a dismiss with only the root left would empty the list and
// strand every later request: it is ignored.
void KAVONavigationControllerStack::dismiss(bool animated, std::function<void()> completion) {
    if (navigationControllers_.size() < 2) return;
    // Once the entry is removed, the new top is the controller that presented it, and that one is
    // asked to dismiss. With [root, A, B] the list becomes [root, A] and A dismisses B. The size
    // check above guarantees a top here.
    popNavigationController();
    topNavigationController()->dismissViewControllerAnimated(animated, std::move(completion));
}

void KAVONavigationControllerStack::resetRoot(const KAVOViewModelPtr& viewModel) {
    auto screen = KAVORouter::sharedInstance().viewControllerForViewModel(viewModel);
    auto window = applicationWindow();
    // Checked before the list is cleared, so a failed reset keeps the current controllers.
    if (!screen || !window) return;
    auto root = wrapped(screen);
    navigationControllers_.clear();
    navigationControllers_.push_back(root);
    window->setRootViewController(root);
}
