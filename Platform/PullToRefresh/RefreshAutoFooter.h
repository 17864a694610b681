#pragma once

#include "Platform/PullToRefresh/RefreshComponent.h"

// The load-more footer: it sits just below the content and refreshes when the list is pushed
// up past its end and let go, or, with automatic refreshing on, as soon as it comes into view.
// With no more data it stays put until reset.
class RefreshAutoFooter : public RefreshComponent {
public:
    void setState(RefreshState state) override;
    void setHidden(bool hidden) override;
    void willMoveToSuperview(UIView* newSuperview) override;

    void endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }
    void resetNoMoreData() { setState(RefreshState::Idle); }

    bool automaticallyRefresh = true;
    // The share of the footer that must be in view before an automatic refresh.
    CGFloat triggerAutomaticallyRefreshPercent = 1.0;

    std::string className() const override { return "MJRefreshAutoFooter"; }

protected:
    void prepare() override;
    void scrollViewContentSizeDidChange() override;
    void scrollViewContentOffsetDidChange() override;
    void scrollViewPanStateDidChange() override;

private:
    void moveBelowContent();
};
