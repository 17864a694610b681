#pragma once

#include <memory>

#include "Platform/PullToRefresh/RefreshAutoFooter.h"
#include "Platform/UIKit/UILabel.h"
#include "Views/GifView.h"

// The lists' load-more footer: loads only when the user pushes past the end; the spinner shows
// only while loading, beside the text, and the other texts stand centred without it.
class KAVORefreshFooter : public RefreshAutoFooter {
public:
    static std::shared_ptr<KAVORefreshFooter> footerWithRefreshingBlock(RefreshingBlock block);

    void setState(RefreshState state) override;

    std::shared_ptr<GifView> imgView;
    std::shared_ptr<UILabel> stateLabel;

    std::string className() const override { return "KAVORefreshFooter"; }

protected:
    void prepare() override;
    void placeSubviews() override;
};
