#pragma once

#include <memory>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UIKit/UITouch.h"

// Base of views, controllers and the application: the responder chain and the first responder
// (the one object, process-wide, that takes typed text). Touch handlers pass the touches up the
// chain unless a subclass handles them.
class UIResponder : public Object {
public:
    virtual UIResponder* nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    // Makes this the first responder, asking the current one to resign first; false when this
    // cannot become first responder or the current one refuses to resign.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static UIResponder* currentFirstResponder();

    virtual void touchesBegan(const std::vector<UITouch>& touches);
    virtual void touchesMoved(const std::vector<UITouch>& touches);
    virtual void touchesEnded(const std::vector<UITouch>& touches);
    virtual void touchesCancelled(const std::vector<UITouch>& touches);
    // Whether this responder acts on a tap's touches itself rather than only passing them up the
    // chain; every override of the touch handlers that does something answers true.
    virtual bool handlesTouches() const { return false; }

    ~UIResponder() override;

    std::string className() const override { return "UIResponder"; }
};
