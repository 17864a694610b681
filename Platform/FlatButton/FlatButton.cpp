/*
 * Holds a button's shape as a type and presents it as a glyph. Construction and animateToType both
 * go through showType, which keeps the accessibility label in step with type_, and describe prints
 * the same glyph.
 */
#include "Platform/FlatButton/FlatButton.h"

#include "Platform/UIKit/ScreenDescription.h"

namespace {

const char* glyphOf(FlatButtonType type) {
    switch (type) {
        case FlatButtonType::Add:
            return "+";
        case FlatButtonType::Minus:
            return "−";
        case FlatButtonType::Close:
            return "×";
        case FlatButtonType::Default:
            // Leaves the switch for the shared return, so Default and a value outside the enum
            // both give the three-bar glyph.
            break;
    }
    return "≡";
}

}  // namespace

FlatButton::FlatButton(CGRect frame, FlatButtonType type, FlatButtonStyle style)
    : UIButton(frame, UIButtonType::Custom), style_(style) {
    showType(type);
}

std::shared_ptr<FlatButton> FlatButton::buttonWithFrame(CGRect frame, FlatButtonType type,
                                                        FlatButtonStyle style, bool animated) {
    // An animated button starts from Default, so that there is a shape to change from.
    auto button = std::make_shared<FlatButton>(frame, animated ? FlatButtonType::Default : type, style);
    if (animated) button->animateToType(type);
    return button;
}

void FlatButton::animateToType(FlatButtonType type) {
    showType(type);
}

void FlatButton::showType(FlatButtonType type) {
    type_ = type;
    setAccessibilityLabel(glyphOf(type));
}

void FlatButton::describe(ScreenDescription& description) const {
    description.addLine("flat button " + quotedForDescription(glyphOf(type_)) + stateSuffix());
}
