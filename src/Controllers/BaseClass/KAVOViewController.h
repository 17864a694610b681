#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "Platform/Reactive/Disposable.h"
#include "Platform/UIKit/UIViewController.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// What the router asks of a screen class: it is a screen, made from its view model.
template <class Screen, class ViewModel>
concept KAVOViewProtocol =
    std::derived_from<Screen, UIViewController> && std::derived_from<ViewModel, KAVOViewModel> &&
    std::constructible_from<Screen, std::shared_ptr<ViewModel>>;

// Base of the ordinary screens: holds its view model for life, binds to it once per view load
// (bindViewModel() runs after the outermost viewDidLoad() has returned), reports a page view named
// by its class each time it appears, and takes the light status bar except on the sign-in and
// guide screens.
//
// Subclasses override viewDidLoad() and bindViewModel(), calling the base's first, and keep
// their subscriptions in `disposeBag` so they end with the screen.
class KAVOViewController : public UIViewController {
public:
    explicit KAVOViewController(KAVOViewModelPtr viewModel);

    const KAVOViewModelPtr& viewModel() const { return viewModel_; }

    // Mirrors the view model's title into the screen's title, and its title type into the title view.
    virtual void bindViewModel();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    UIStatusBarStyle preferredStatusBarStyle() const override;

    std::string className() const override { return "KAVOViewController"; }

protected:
    void viewDidFinishLoading() override;

    DisposeBag disposeBag;

private:
    KAVOViewModelPtr viewModel_;
};

// The scrolling title a view model asks for with title type 1: its title at this moment, in a
// marquee as wide as the screen less 125 points.
std::shared_ptr<UIView> makeMarqueeTitleView(const std::string& title);
