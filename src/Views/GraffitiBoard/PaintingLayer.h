#pragma once

#include <memory>

#include "Platform/Graphics/CADrawingLayer.h"
#include "Platform/Reactive/Property.h"
#include "Platform/UIKit/UITouch.h"
#include "Views/GraffitiBoard/PaintBrush.h"

// The layer the strokes are drawn on: the snapshot of every finished stroke (`bitmap`) with the
// stroke in progress on top. Each finished stroke is snapshotted into the undo store; undo shows
// the store's previous snapshot. Only what the brush reports as changed is redisplayed.
class PaintingLayer : public CADrawingLayer {
public:
    PaintingLayer();

    // Feeds one touch of a stroke; nothing happens without a brush.
    void touchAction(const UITouch& touch);
    // Drops the strokes and the undo history, when there are strokes.
    void clear();
    void undo();

    void drawInContext(CGContext& context) override;

    std::shared_ptr<PaintBrush> paintBrush;
    UIImagePtr bitmap;
    bool brushShouldDraw = false;
    Property<bool> canUndo{false};

private:
    void finishStroke();
};
