#pragma once

#include "Platform/PullToRefresh/RefreshComponent.h"

// The pull-down header: it sits just above the content; pulled past its own height it is
// pulling, and once let go there it refreshes as the content starts moving back, holding the
// content below itself until refreshing ends.
class RefreshHeader : public RefreshComponent {
public:
    void setState(RefreshState state) override;

    std::string className() const override { return "MJRefreshHeader"; }

protected:
    void prepare() override;
    void placeSubviews() override;
    void scrollViewContentOffsetDidChange() override;

private:
    // The top inset added to hold the content below the header while refreshing.
    CGFloat heldInset_ = 0;
};
