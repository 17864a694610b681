/*
 * Keeps one shared screen, created on first use, and its defaults.
 */
#include "Platform/UIKit/UIScreen.h"

UIScreen& UIScreen::mainScreen() {
    static UIScreen screen;
    return screen;
}

void UIScreen::reset() {
    size_ = {320, 568};
    scale_ = 2;
}
