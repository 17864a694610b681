#include "Platform/UIKit/UIResponder.h"

namespace {
// The first responder is not owned here; it clears itself when it resigns or is destroyed.
UIResponder* firstResponder = nullptr;
}  // namespace

bool UIResponder::becomeFirstResponder() {
    if (firstResponder == this) return true;
    if (!canBecomeFirstResponder()) return false;
    if (firstResponder && !firstResponder->resignFirstResponder()) return false;
    firstResponder = this;
    return true;
}

bool UIResponder::resignFirstResponder() {
    if (firstResponder == this) firstResponder = nullptr;
    return true;
}

bool UIResponder::isFirstResponder() const {
    return firstResponder == this;
}

UIResponder* UIResponder::currentFirstResponder() {
    return firstResponder;
}

UIResponder::~UIResponder() {
    if (firstResponder == this) firstResponder = nullptr;
}

void UIResponder::touchesBegan(const std::vector<UITouch>& touches) {
    if (auto next = nextResponder()) next->touchesBegan(touches);
}

void UIResponder::touchesMoved(const std::vector<UITouch>& touches) {
    if (auto next = nextResponder()) next->touchesMoved(touches);
}

void UIResponder::touchesEnded(const std::vector<UITouch>& touches) {
    if (auto next = nextResponder()) next->touchesEnded(touches);
}

void UIResponder::touchesCancelled(const std::vector<UITouch>& touches) {
    if (auto next = nextResponder()) next->touchesCancelled(touches);
}
