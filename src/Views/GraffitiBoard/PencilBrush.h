#pragma once

#include <memory>
#include <vector>

#include "Platform/Graphics/CGPath.h"
#include "Views/GraffitiBoard/BaseBrush.h"

// Free hand: one growing path of quadratic curves through the mid-points of the accepted points,
// starting with a dot. A point closer to the last accepted one than half the width is dropped.
// The path lives from a begin to the end of the stroke. Pieces of it meet with round caps, which
// look as the round joins would. A curve that falls wholly outside the visible rect is not kept:
// the path takes up again with a move to where the next curve that may show starts.
class PencilBrush : public BaseBrush {
public:
    // Strokes the path in pieces of at most this many elements: stroked whole, a long scribble
    // costs time that grows with the square of its length (minutes for 50,000 points).
    static constexpr size_t elementsPerPiece = 128;

    void drawInContext(CGContext& context) override;
    void beginAtPoint(CGPoint point) override;
    void moveToPoint(CGPoint point) override;
    void end() override;
    CGRect redrawRect() const override;

    // The stroke's path; null outside a stroke.
    const CGMutablePath* path() const { return path_.get(); }

    CGPoint currentMiddlePoint;
    CGPoint previousMiddlePoint;

private:
    // Adds the curve the last move made, when it may show.
    void addCurve();

    // Where the path takes up again after curves left out: the index of its move there, and the
    // index the next curve would have in the path with nothing left out.
    struct Resumption {
        size_t move;
        size_t curve;
    };

    std::unique_ptr<CGMutablePath> path_;
    std::vector<Resumption> resumptions_;
    // How many elements the path would hold with nothing left out.
    size_t wholeSize_ = 0;
    // Whether the last curve was left out, so that the path goes on from elsewhere.
    bool curveLeftOut_ = false;
};

// A pencil whose stroke clears the layer where it passes; its colour does not matter.
class EraserBrush : public PencilBrush {
public:
    void configureContext(CGContext& context) override;
};
