#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIScrollView.h"

// A one-line marquee: a text wider than the control scrolls to the left in a seamless loop, a
// copy of it following at `fadeLength` points. A text that fits stands still. Made with
// std::make_shared (the loop holds it weakly and ends when it goes away); main thread only.
//
//   auto marquee = std::make_shared<JXScrollLabel>(CGRectMake(0, 0, 195, 22), title, 20);
//   marquee->startScroll();
class JXScrollLabel : public UIScrollView {
public:
    JXScrollLabel(CGRect frame, const std::string& text, CGFloat fontSize);

    const UILabelPtr& textLabel() const { return textLabel_; }
    // Present only while the text is wider than the control.
    const UILabelPtr& fadeLabel() const { return fadeLabel_; }

    // Seconds one pass takes.
    double leftToRightDuration = 5;
    // Seconds of rest between passes.
    double scrollInterval = 0;
    CGFloat fadeLength() const { return fadeLength_; }
    void setFadeLength(CGFloat fadeLength);
    void setTextColor(const UIColor& color);
    void setFrame(CGRect frame) override;

    // Starts the loop when the text is too wide; otherwise does nothing.
    void startScroll();
    bool needScroll() const;
    // The text's size in the font, each side rounded up to whole points.
    static CGSize calTextSize(const std::string& text, const UIFont& font);

    std::string className() const override { return "JXScrollLabel"; }

private:
    void placeCopy();

    UILabelPtr textLabel_;
    UILabelPtr fadeLabel_;
    CGFloat fadeLength_ = 30;
};
