/*
 * Tracks the first responder through one shared pointer and tells the keyboard when it changes. A
 * takeover runs in a fixed order: the current responder resigns, and only then is the pointer set
 * and the keyboard told of the new one. The base touch handlers recurse along nextResponder until
 * an override stops them or the chain ends.
 */
#include "Platform/UIKit/UIResponder.h"

#include "Platform/UIKit/UIKeyboard.h"

namespace {
// The first responder is not owned here; it clears itself when it resigns or is destroyed.
UIResponder* firstResponder = nullptr;
// The responder taking over while the current one resigns, so the keyboard can stay up.
const UIResponder* incomingResponder = nullptr;
}  // namespace

bool UIResponder::becomeFirstResponder() {
    if (firstResponder == this) return true;
    if (!canBecomeFirstResponder()) return false;
    if (firstResponder) {
        // Set only around the resign call, which hands it to the keyboard as the successor.
        incomingResponder = this;
        bool resigned = firstResponder->resignFirstResponder();
        incomingResponder = nullptr;
        if (!resigned) return false;
    }
    firstResponder = this;
    UIKeyboard::responderDidBecomeFirst(*this);
    return true;
}

bool UIResponder::resignFirstResponder() {
    if (firstResponder != this) return true;
    // Cleared before the keyboard is told, so isFirstResponder already answers false during that
    // call.
    firstResponder = nullptr;
    UIKeyboard::responderDidResignFirst(*this, incomingResponder);
    return true;
}

bool UIResponder::isFirstResponder() const {
    return firstResponder == this;
}

UIResponder* UIResponder::currentFirstResponder() {
    return firstResponder;
}

UIResponder::~UIResponder() {
    if (firstResponder != this) return;
    firstResponder = nullptr;
    // Unlike a resignation, this passes no reference, as the object is already being destroyed.
    UIKeyboard::firstResponderGone();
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
