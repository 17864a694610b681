#pragma once

#include <string>

// What a view that takes typed text offers the keyboard: text fields and text views derive
// from it, and tests and the terminal type through it after making the view first responder.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;

    virtual bool hasText() const = 0;
    // Inserts at the caret as typing does, with the checks and events typing causes.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // The grey hint shown while the view is empty, by which a person tells fields apart.
    virtual std::string inputPlaceholder() const { return {}; }
};
