#pragma once

#include <memory>

#include "Platform/UIKit/UIButton.h"

// The shapes the animated flat-icon button draws with its lines.
enum class FlatButtonType : int {
    Default = 0,
    Add = 1,
    Minus = 2,
    Close = 3,
};

enum class FlatButtonStyle { Plain, Rounded };

// The animated flat-icon button component: a button that draws a shape with lines of a given
// thickness in its tint colour and morphs from one shape to another. Headlessly the new shape
// holds at once; a person sees it as its glyph ("+" for Add, "×" for Close), which is also what
// tests tap.
//
//   auto plus = FlatButton::buttonWithFrame(CGRectMake(0, 64, 20, 20), FlatButtonType::Add,
//                                           FlatButtonStyle::Plain, true);
//   plus->animateToType(FlatButtonType::Close);
class FlatButton : public UIButton {
public:
    FlatButton(CGRect frame, FlatButtonType type, FlatButtonStyle style);
    // `animated` runs the first morph into `type`; it ends in the same shape.
    static std::shared_ptr<FlatButton> buttonWithFrame(CGRect frame, FlatButtonType type,
                                                       FlatButtonStyle style, bool animated);

    FlatButtonType currentButtonType() const { return type_; }
    void animateToType(FlatButtonType type);
    FlatButtonStyle buttonStyle() const { return style_; }
    CGFloat lineThickness = 2;

    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "FlatButton"; }

private:
    void showType(FlatButtonType type);

    FlatButtonType type_ = FlatButtonType::Default;
    FlatButtonStyle style_;
};
