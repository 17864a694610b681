#pragma once

#include <string>

#include "Platform/UIKit/UILabel.h"

// Measuring labels with the fixed text metric, and label factories.

// The size the label's text takes in its font inside `size`: wrapped at the width, as many lines
// as fit in the height (at least one). Leaves the label with an unlimited number of lines.
CGSize boundingRectWithSize(UILabel& label, CGSize size);
// The width of the label's text on one unbounded line at the label's height; leaves the label
// with an unlimited number of lines.
CGFloat widthThatWouldFit(UILabel& label);

UILabelPtr labelWithFrame(CGRect frame, const std::string& text, const UIColor& textColor,
                          const UIFont& font);
UILabelPtr labelWithText(const std::string& text, const UIColor& textColor, const UIFont& font);
UILabelPtr labelWithtextColor(const UIColor& textColor, const UIFont& font);

// Gives the label the text with `lineSpace` points between its lines and sizes it to fit.
const UILabelPtr& worldSpaceWithLable(const UILabelPtr& label, const std::string& string, int lineSpace);
