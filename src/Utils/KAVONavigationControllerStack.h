#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVOViewModelServicesImpl.h"

// Carries out the navigation that view models ask of the services object: it keeps the
// navigation controllers on screen (the window's root first, then one per modal presentation
// still showing; the last is the top), asks the router for each view model's screen and drives
// UIKit. Requests act on the current top at once; main thread only.
//
//   auto stack = KAVONavigationControllerStack::create(services);
//   stack->pushNavigationController(std::make_shared<KAVONavigationController>(firstScreen));
//   services->pushViewModel(create<AboutViewModel>(services), true);   // pushed on the top one
class KAVONavigationControllerStack : public Object {
public:
    // Makes the stack and starts carrying out the services object's requests.
    static std::shared_ptr<KAVONavigationControllerStack> create(
        std::shared_ptr<KAVOViewModelServicesImpl> services);

    KAVOViewModelServicesPtr services() const { return services_; }

    // Appends it unless it is in the list already.
    void pushNavigationController(const UINavigationControllerPtr& navigationController);
    // Removes and returns the top; none when the list is empty.
    UINavigationControllerPtr popNavigationController();
    UINavigationControllerPtr topNavigationController() const;
    const std::vector<UINavigationControllerPtr>& navigationControllers() const {
        return navigationControllers_;
    }

    std::string className() const override { return "KAVONavigationControllerStack"; }

private:
    class Hooks;
    friend class Hooks;

    explicit KAVONavigationControllerStack(std::shared_ptr<KAVOViewModelServicesImpl> services);
    void registNavigationHooks();

    void push(const KAVOViewModelPtr& viewModel, bool animated);
    void pop(bool animated);
    void popToRoot(bool animated);
    void present(const KAVOViewModelPtr& viewModel, bool animated, std::function<void()> completion);
    void dismiss(bool animated, std::function<void()> completion);
    void resetRoot(const KAVOViewModelPtr& viewModel);

    std::shared_ptr<KAVOViewModelServicesImpl> services_;
    std::vector<UINavigationControllerPtr> navigationControllers_;
    std::shared_ptr<Hooks> hooks_;
};
