#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIScrollView.h"
#include "Views/GraffitiBoard/PaintingView.h"

// The zoomable frame of the painting view: two fingers pan (one is left to drawing), a pinch
// zooms between the scale that fits the painting view in and ten times that, the painting view
// stays centred while it is smaller, and a change of size keeps the centre and the zoom. Its own
// scroll delegate; made with create() so it can be.
class PaintingScrollView : public UIScrollView, public UIScrollViewDelegate {
public:
    static std::shared_ptr<PaintingScrollView> create(CGRect frame);
    explicit PaintingScrollView(CGRect frame);

    void setFrame(CGRect frame) override;
    void layoutSubviews() override;
    void setMaxMinZoomScalesForCurrentBounds();

    std::shared_ptr<UIView> viewForZoomingInScrollView(UIScrollView& scrollView) override;
    void scrollViewDidZoom(UIScrollView& scrollView) override;

    std::shared_ptr<PaintingView> paintingView;
    // Called after every zoom change.
    std::function<void()> block;
    CGPoint pointToCenterAfterResize;
    CGFloat scaleToRestoreAfterResize = 0;

    std::string className() const override { return "PaintingScrollView"; }

private:
    void setUp();
    void prepareToResize();
    void recoverFromResizing();
};
