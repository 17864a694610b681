#pragma once

// Posted, with the field as object, after typing (or the clear button) changed a text field's
// text; text set from code posts nothing.
inline constexpr const char* UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
