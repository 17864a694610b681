/*
 * Stores the keyboard settings of a text input as plain values. The setters only store: they check
 * nothing and tell no one, so a change matters only when other code next reads the trait.
 * UITextView inherits this class beside its view base, so the settings live and die with the view.
 */
#pragma once

enum class UIKeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad,
    Twitter,
    WebSearch
};
enum class UIReturnKeyType {
    Default,
    Go,
    Google,
    Join,
    Next,
    Route,
    Search,
    Send,
    Yahoo,
    Done,
    EmergencyCall
};
enum class UITextAutocapitalizationType { None, Words, Sentences, AllCharacters };
enum class UITextAutocorrectionType { Default, No, Yes };
enum class UIKeyboardAppearance { Default, Dark, Light };

// How the keyboard of a text input looks and behaves. Only two traits change what a person can
// do here: secure entry hides the text as dots, and a return key that is enabled automatically
// cannot be pressed while the text is empty.
class UITextInputTraits {
public:
    // The class has no virtual destructor, so a view must not be deleted through a pointer to its
    // traits.
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    UITextAutocapitalizationType autocapitalizationType() const { return autocapitalizationType_; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) { autocapitalizationType_ = type; }
    UITextAutocorrectionType autocorrectionType() const { return autocorrectionType_; }
    void setAutocorrectionType(UITextAutocorrectionType type) { autocorrectionType_ = type; }
    UIKeyboardAppearance keyboardAppearance() const { return keyboardAppearance_; }
    void setKeyboardAppearance(UIKeyboardAppearance appearance) { keyboardAppearance_ = appearance; }
    bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
    void setEnablesReturnKeyAutomatically(bool enables) { enablesReturnKeyAutomatically_ = enables; }
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure) { secureTextEntry_ = secure; }

private:
    UIKeyboardType keyboardType_ = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::Default;
    // Differs from a zero-initialized value, which would be None.
    UITextAutocapitalizationType autocapitalizationType_ = UITextAutocapitalizationType::Sentences;
    UITextAutocorrectionType autocorrectionType_ = UITextAutocorrectionType::Default;
    UIKeyboardAppearance keyboardAppearance_ = UIKeyboardAppearance::Default;
    // Until a caller turns this on, the return key does not depend on there being text.
    bool enablesReturnKeyAutomatically_ = false;
    bool secureTextEntry_ = false;
};
