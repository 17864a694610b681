#include "Views/GraffitiBoard/ColorSwatchCell.h"

#include "Platform/UIKit/ScreenDescription.h"

void ColorSwatchCell::describe(ScreenDescription& description) const {
    // The chosen colour is the one the panel borders.
    description.addLine("colour " + quotedForDescription(colorName_) +
                        (layer().borderWidth > 0 ? " selected" : ""));
}
