#pragma once

#include <memory>

#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/UIKit/UIView.h"
#include "Views/GraffitiBoard/PaintingLayer.h"

// The drawing surface: a light grey view whose layer holds the image layer (the optional
// background picture), which holds the painting layer. One finger draws with the brush when it
// starts on the picture; an event of two fingers goes on to the scroll view around it. The
// background is fitted into the band between the navigation bar and the board's bottom bar.
class PaintingView : public UIView {
public:
    PaintingView();
    explicit PaintingView(CGRect frame);

    // Places a picture (or none) under the strokes, which go with their undo history.
    void setBackgroundImage(const UIImagePtr& image);
    UIImagePtr backgroundImage() const { return imageLayer->contents(); }
    void setPaintBrush(std::shared_ptr<PaintBrush> brush) { paintingLayer->paintBrush = std::move(brush); }
    const std::shared_ptr<PaintBrush>& paintBrush() const { return paintingLayer->paintBrush; }
    void undo() { paintingLayer->undo(); }
    // Whether strokes show, whatever the undo history still holds.
    bool showsStrokes() const { return paintingLayer->bitmap != nullptr; }
    // The picture's area with the strokes on it, or the whole grey view without a picture, as an
    // image message, or why no message could be made of it.
    [[nodiscard]] KeptChatPicture sendImageMessage();
    // The picture sendImageMessage() wraps.
    UIImagePtr renderedImage();

    void layoutSubviews() override;
    void touchesBegan(const std::vector<UITouch>& touches) override;
    void touchesMoved(const std::vector<UITouch>& touches) override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }
    void touchesCancelled(const std::vector<UITouch>& touches) override;

    // The view's own layer, the root of the layer tree.
    const std::shared_ptr<CADrawingLayer> viewLayer = std::make_shared<CADrawingLayer>();
    const std::shared_ptr<CADrawingLayer> imageLayer = std::make_shared<CADrawingLayer>();
    const std::shared_ptr<PaintingLayer> paintingLayer = std::make_shared<PaintingLayer>();
    // Mirrors the painting layer's, for observers of the view.
    Property<bool> canUndo{false};
    bool touchShouldBegin = false;

    std::string className() const override { return "PaintingView"; }

private:
    void setUp();
    // Whether the touches are a two-finger event, which is not drawing.
    static bool isTwoFingerEvent(const std::vector<UITouch>& touches);
    void feed(const std::vector<UITouch>& touches);

    Disposable canUndoMirror_;
};
