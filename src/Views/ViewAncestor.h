#pragma once

#include <memory>

#include "Platform/UIKit/UIView.h"

// The nearest view of kind T above `view` in its tree, or null. Widgets find themselves from a
// subview's action this way, so an action never reaches a widget that is gone.
template <class T>
std::shared_ptr<T> ancestorOfType(const std::shared_ptr<UIView>& view) {
    for (auto v = view ? view->superview() : nullptr; v; v = v->superview()) {
        if (auto found = std::dynamic_pointer_cast<T>(v)) return found;
    }
    return nullptr;
}

// The first object of kind T up the responder chain from `view`'s superview (views, then the
// screen whose view one of them is), or null when the chain ends first.
template <class T>
std::shared_ptr<T> responderOfType(const UIView& view) {
    for (UIResponder* r = view.superview().get(); r; r = r->nextResponder()) {
        auto* object = dynamic_cast<Object*>(r);
        if (object && dynamic_cast<T*>(r)) return std::dynamic_pointer_cast<T>(object->shared_from_this());
    }
    return nullptr;
}
