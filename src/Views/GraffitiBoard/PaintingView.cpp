/*
 * Stacks three layers, filters touches and exports the result. A stroke is accepted or refused
 * once, when it begins, and the later touches follow that decision on their way to the painting
 * layer. The image layer's size comes either from the first layout or from placing a background,
 * and it decides where drawing may start and how large the exported picture is.
 */
#include "Views/GraffitiBoard/PaintingView.h"

#include <cmath>

#include "Platform/Graphics/UIGraphics.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/GraffitiBoard/GraffitiBoardBars.h"

PaintingView::PaintingView() {
    setUp();
}

PaintingView::PaintingView(CGRect frame) : UIView(frame) {
    setUp();
}

void PaintingView::setUp() {
    setBackgroundColor(UIColor::colorWithRed(0.91, 0.91, 0.91, 1));
    imageLayer->setContentsScale(UIScreen::mainScreen().scale());
    imageLayer->addSublayer(paintingLayer);
    viewLayer->addSublayer(imageLayer);
    canUndoMirror_ = paintingLayer->canUndo.signal().subscribeNext([this](const bool& value) {
        // The mirror is a member: it ends before the view does.
        canUndo.set(value);
    });
}

void PaintingView::layoutSubviews() {
    viewLayer->setFrame(bounds());
    viewLayer->setBackgroundColor(backgroundColor());
    // Runs only while the image layer has no area, so a later layout does not undo the placement
    // made for a background picture.
    if (CGRectIsEmpty(imageLayer->frame())) {
        // Without a background the strokes cover the whole view.
        imageLayer->setFrame(bounds());
        paintingLayer->setFrame(bounds());
    }
}

bool PaintingView::isTwoFingerEvent(const std::vector<UITouch>& touches) {
    return !touches.empty() && touches.front().touchesInEvent == 2;
}

void PaintingView::feed(const std::vector<UITouch>& touches) {
    if (touchShouldBegin && !touches.empty()) paintingLayer->touchAction(touches.front());
}

void PaintingView::touchesBegan(const std::vector<UITouch>& touches) {
    if (isTwoFingerEvent(touches)) return UIView::touchesBegan(touches);
    if (touches.empty()) return;
    // Before the first layout the image layer is empty and would contain no point, so the touch
    // would be refused.
    layoutIfNeeded();
    CGPoint p = viewLayer->convertPointToLayer(touches.front().locationInView(this), imageLayer.get());
    // Holds for the whole stroke: one begun beside the picture stays ignored even when the finger
    // moves onto it.
    touchShouldBegin = CGRectContainsPoint(imageLayer->bounds(), p);
    feed(touches);
}

void PaintingView::touchesMoved(const std::vector<UITouch>& touches) {
    if (isTwoFingerEvent(touches)) return UIView::touchesMoved(touches);
    feed(touches);
}

void PaintingView::touchesEnded(const std::vector<UITouch>& touches) {
    if (isTwoFingerEvent(touches)) return UIView::touchesEnded(touches);
    feed(touches);
}

void PaintingView::touchesCancelled(const std::vector<UITouch>& touches) {
    if (isTwoFingerEvent(touches)) return UIView::touchesCancelled(touches);
    feed(touches);
}

void PaintingView::setBackgroundImage(const UIImagePtr& image) {
    // With no picture before or after there is nothing to change, and the strokes are kept.
    if (!image && !imageLayer->contents()) return;
    paintingLayer->clear();
    CGSize screen = UIScreen::mainScreen().bounds().size;
    const CGFloat W = screen.width;
    const CGFloat H = screen.height - GraffitiBoardBars::kTopHeight - GraffitiBoardBars::kBottomHeight;
    CGFloat w = image ? image->size().width : 0;
    CGFloat h = image ? image->size().height : 0;
    if (w > W || h > H) {
        // Width is fitted first, then height if still too tall. In a band of 400 x 600, a picture
        // of 800 x 1600 becomes 400 x 800 and then 300 x 600. A picture that already fits keeps
        // its size.
        CGFloat fittedW = W;
        CGFloat fittedH = W * h / w;
        if (fittedH > H) {
            fittedW = H * w / h;
            fittedH = H;
        }
        w = std::trunc(fittedW);
        h = std::trunc(fittedH);
    }
    imageLayer->setPosition({W / 2, GraffitiBoardBars::kTopHeight + H / 2});
    // A side of 0, as when there is no picture, takes the band's full length instead.
    imageLayer->setBounds(CGRectMake(0, 0, w == 0 ? W : w, h == 0 ? H : h));
    // The strokes cover exactly the picture.
    paintingLayer->setFrame(imageLayer->bounds());
    imageLayer->setContents(image);
    paintingLayer->setNeedsDisplay();
}

UIImagePtr PaintingView::renderedImage() {
    layoutIfNeeded();
    viewLayer->setFrame(bounds());
    // Brings pending drawing into the layer before it is rendered, so the newest strokes are in
    // the image.
    paintingLayer->displayIfNeeded();
    UIGraphicsBeginImageContextWithOptions(imageLayer->bounds().size, true, 0);
    CGContext* context = UIGraphicsGetCurrentContext();
    if (imageLayer->contents()) {
        // Rendering from the image layer puts the picture's own corner at the image's origin,
        // leaving out the grey around it.
        imageLayer->renderInContext(*context);
    } else {
        viewLayer->renderInContext(*context);
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

KeptChatPicture PaintingView::sendImageMessage() {
    return keepChatPicture(renderedImage());
}
