/*
 * Describes an empty text view by its hint, marked while it is being edited, and otherwise as
 * UITextView does.
 */
#include "Platform/TextViewPlaceholder/PlaceholderTextView.h"

void PlaceholderTextView::describe(ScreenDescription& description) const {
    if (!isShowingPlaceholder()) {
        UITextView::describe(description);
        return;
    }
    std::string line = "text view placeholder " + quotedForDescription(placeholder_);
    if (isFirstResponder()) line += " editing";
    description.addLine(line);
}
