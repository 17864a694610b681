#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIScrollView.h"

enum class RefreshState { Idle = 1, Pulling, Refreshing, WillRefresh, NoMoreData };

// Base of the pull-to-refresh header and the load-more footer: a view that sits in a scroll
// view, follows its offset, size and drags, keeps a state and runs the list's refreshing block
// on the main loop's next turn once refreshing starts. Subclasses build their look in prepare(),
// place it in placeSubviews() and react to states by overriding setState(), calling the
// base first.
//
//   auto header = RefreshComponent::create<RefreshHeader>([weak] { ...load the first page... });
//   setRefreshHeader(*tableView, header);
//   header->endRefreshing();   // when the page has arrived
class RefreshComponent : public UIView {
public:
    using RefreshingBlock = std::function<void()>;

    // Makes the component, runs its set-up hook once and enters the idle state.
    template <class T>
    static std::shared_ptr<T> create(RefreshingBlock block) {
        auto component = std::make_shared<T>();
        component->refreshingBlock = std::move(block);
        RefreshComponent& base = *component;
        base.prepare();
        base.setState(RefreshState::Idle);
        return component;
    }

    RefreshState state() const { return state_; }
    virtual void setState(RefreshState state);

    // Starts refreshing now when on screen, else as soon as the component is.
    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const;

    RefreshingBlock refreshingBlock;

    void layoutSubviews() override;
    void willMoveToSuperview(UIView* newSuperview) override;
    void didMoveToWindow() override;

    std::string className() const override { return "MJRefreshComponent"; }

protected:
    RefreshComponent();

    // Hooks, each called after the base's own work by subclasses that override them.
    virtual void prepare();
    virtual void placeSubviews() {}
    virtual void scrollViewContentOffsetDidChange() {}
    virtual void scrollViewContentSizeDidChange() {}
    virtual void scrollViewPanStateDidChange() {}

    // The scroll view the component sits in.
    std::shared_ptr<UIScrollView> scrollView() const;
    void executeRefreshingCallback();
    // The scroll view's insets from before the component changed them.
    UIEdgeInsets scrollViewOriginalInset;

private:
    void stopObserving();

    // No state until create() enters the idle one, so that entering it is a change subclasses see.
    RefreshState state_{};
    int observerToken_ = 0;
};
