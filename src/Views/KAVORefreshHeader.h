#pragma once

#include <memory>

#include "Platform/PullToRefresh/RefreshHeader.h"
#include "Platform/UIKit/UILabel.h"
#include "Views/GifView.h"

// The lists' pull-down header: a moving picture with the state's text beside it.
class KAVORefreshHeader : public RefreshHeader {
public:
    static std::shared_ptr<KAVORefreshHeader> headerWithRefreshingBlock(RefreshingBlock block);

    void setState(RefreshState state) override;

    std::shared_ptr<GifView> imgView;
    std::shared_ptr<UILabel> stateLabel;

    std::string className() const override { return "KAVORefreshHeader"; }

protected:
    void prepare() override;
    void placeSubviews() override;
};
