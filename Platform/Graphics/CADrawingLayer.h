#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Graphics/CGContext.h"
#include "Platform/UIKit/UIImage.h"

// A Core Animation layer that draws: a frame in its superlayer, an optional background colour,
// an optional contents picture stretched over its bounds, what its own drawInContext() draws
// (kept in a backing store at `contentsScale`) and sublayers on top. Headless layers never
// animate, so changing the contents or the frame shows at once.
//
// Marking a rectangle for redisplay redraws only that part of the backing store, on a later turn
// of the main loop or at displayIfNeeded(); tests read which rectangles were redrawn. Layers are
// made with std::make_shared; a layer owns its sublayers. Main thread only.
//
//   auto layer = std::make_shared<MyLayer>();
//   layer->setFrame(CGRectMake(0, 0, 100, 100));
//   layer->setNeedsDisplayInRect(CGRectMake(10, 10, 5, 5));
//   layer->displayIfNeeded();          // drawInContext() with the clip at (10, 10, 5, 5)
class CADrawingLayer : public std::enable_shared_from_this<CADrawingLayer> {
public:
    CADrawingLayer() = default;
    virtual ~CADrawingLayer() = default;
    CADrawingLayer(const CADrawingLayer&) = delete;
    CADrawingLayer& operator=(const CADrawingLayer&) = delete;

    // The frame is the bounds placed around `position` (the anchor is the centre).
    CGRect frame() const;
    void setFrame(CGRect frame);
    CGRect bounds() const { return bounds_; }
    void setBounds(CGRect bounds);
    CGPoint position() const { return position_; }
    void setPosition(CGPoint position) { position_ = position; }

    const UIImagePtr& contents() const { return contents_; }
    void setContents(UIImagePtr contents) { contents_ = std::move(contents); }
    CGFloat contentsScale() const { return contentsScale_; }
    void setContentsScale(CGFloat scale);
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color) { backgroundColor_ = color; }
    bool drawsAsynchronously() const { return drawsAsynchronously_; }
    void setDrawsAsynchronously(bool asynchronously) { drawsAsynchronously_ = asynchronously; }

    const std::vector<std::shared_ptr<CADrawingLayer>>& sublayers() const { return sublayers_; }
    std::shared_ptr<CADrawingLayer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(const std::shared_ptr<CADrawingLayer>& layer);
    void removeFromSuperlayer();

    // A point in this layer's coordinates in those of `layer`, which shares this layer's tree.
    CGPoint convertPointToLayer(CGPoint point, const CADrawingLayer* layer) const;

    // What the layer draws itself, in its own coordinates (y down); nothing by default.
    virtual void drawInContext(CGContext& context) { (void)context; }

    void setNeedsDisplay();
    void setNeedsDisplayInRect(CGRect rect);
    bool needsDisplay() const { return !CGRectIsEmpty(dirty_); }
    // Redraws the part marked for redisplay, if any.
    void displayIfNeeded();
    // The rectangles redrawn since the layer was made or the log was cleared, oldest first.
    const std::vector<CGRect>& displayLog() const { return displayLog_; }
    void clearDisplayLog() { displayLog_.clear(); }

    // Draws the layer as it was last displayed, with its sublayers, into `context` in this
    // layer's coordinates (its bounds' origin at the context's origin).
    void renderInContext(CGContext& context);

private:
    // The drawing of `layer` placed at its frame in this layer's coordinates.
    void renderSublayer(CGContext& context, CADrawingLayer& layer);
    CGPoint pointToRoot(CGPoint point) const;

    CGRect bounds_;
    CGPoint position_;
    UIImagePtr contents_;
    CGFloat contentsScale_ = 1;
    std::optional<UIColor> backgroundColor_;
    bool drawsAsynchronously_ = false;
    std::vector<std::shared_ptr<CADrawingLayer>> sublayers_;
    std::weak_ptr<CADrawingLayer> superlayer_;
    std::unique_ptr<CGContext> backing_;
    CGRect dirty_;
    bool displayPosted_ = false;
    std::vector<CGRect> displayLog_;
};
