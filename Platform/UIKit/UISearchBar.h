#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UITextField.h"

class UISearchBar;

enum class UISearchBarIcon { Search, Clear, Bookmark, ResultsList };
enum class UISearchBarStyle { Default, Prominent, Minimal };

// What a search bar asks and tells its delegate; all optional.
// `searchBar:textDidChange:` is searchBarTextDidChange(searchBar, searchText).
class UISearchBarDelegate {
public:
    virtual ~UISearchBarDelegate() = default;

    virtual bool searchBarShouldBeginEditing(UISearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void searchBarTextDidBeginEditing(UISearchBar& searchBar) { (void)searchBar; }
    virtual bool searchBarShouldEndEditing(UISearchBar& searchBar) {
        (void)searchBar;
        return true;
    }
    virtual void searchBarTextDidEndEditing(UISearchBar& searchBar) { (void)searchBar; }
    virtual bool searchBarShouldChangeTextInRange(UISearchBar& searchBar, NSRange range,
                                                  const std::string& text) {
        (void)searchBar, (void)range, (void)text;
        return true;
    }
    virtual void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) {
        (void)searchBar, (void)searchText;
    }
    virtual void searchBarSearchButtonClicked(UISearchBar& searchBar) { (void)searchBar; }
    virtual void searchBarCancelButtonClicked(UISearchBar& searchBar) { (void)searchBar; }
};

// A search field with an optional cancel button. Typing goes through its own text field and
// reaches the delegate as the search bar's questions; the keyboard's search key (return) tells
// searchBarSearchButtonClicked and leaves the keyboard up, as UIKit does. Its return key is the
// search key and cannot be pressed while the bar is empty. Text set from code tells no one.
// Its description line: `search bar "text"` or `search bar placeholder "搜索"`.
class UISearchBar : public UIView {
public:
    UISearchBar();
    explicit UISearchBar(CGRect frame);
    ~UISearchBar() override;

    const std::string& text() const { return field_->text(); }
    void setText(std::string text) { field_->setText(std::move(text)); }
    const std::string& placeholder() const { return field_->placeholder(); }
    void setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }
    bool showsCancelButton() const { return cancelButton_ != nullptr; }
    void setShowsCancelButton(bool shows, bool animated = false);
    const std::optional<UIColor>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<UIColor> color) { barTintColor_ = color; }
    UISearchBarStyle searchBarStyle() const { return searchBarStyle_; }
    void setSearchBarStyle(UISearchBarStyle style) { searchBarStyle_ = style; }
    const std::shared_ptr<UIImage>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<UIImage> image) { backgroundImage_ = std::move(image); }
    void setImage(std::shared_ptr<UIImage> image, UISearchBarIcon icon, UIControlState state);
    std::shared_ptr<UIImage> imageForSearchBarIcon(UISearchBarIcon icon, UIControlState state) const;
    void setSearchFieldBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state);
    std::shared_ptr<UIImage> searchFieldBackgroundImageForState(UIControlState state) const;

    // The keyboard traits are the search field's.
    UITextInputTraits& inputTraits() { return *field_; }
    const std::shared_ptr<UITextField>& searchField() const { return field_; }

    std::shared_ptr<UISearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UISearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

    bool canBecomeFirstResponder() const override { return field_->canBecomeFirstResponder(); }
    bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
    bool resignFirstResponder() override { return field_->resignFirstResponder(); }
    bool isEditing() const { return field_->isEditing(); }

    // What a person does: a tap asks to begin editing; typing goes through the field; the
    // search key and the cancel button tell the delegate.
    bool tap();
    bool typeText(const std::string& text) { return field_->typeText(text); }
    bool pressSearch() { return field_->pressReturn(); }
    bool tapCancelButton();

    void layoutSubviews() override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UISearchBar"; }

private:
    class FieldDelegate;

    std::shared_ptr<UITextField> field_;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    std::shared_ptr<UIButton> cancelButton_;
    std::weak_ptr<UISearchBarDelegate> delegate_;
    std::string prompt_;
    std::optional<UIColor> barTintColor_;
    UISearchBarStyle searchBarStyle_ = UISearchBarStyle::Default;
    std::shared_ptr<UIImage> backgroundImage_;
    std::map<std::pair<UISearchBarIcon, unsigned>, std::shared_ptr<UIImage>> icons_;
    std::map<unsigned, std::shared_ptr<UIImage>> fieldBackgrounds_;
};

using UISearchBarPtr = std::shared_ptr<UISearchBar>;
