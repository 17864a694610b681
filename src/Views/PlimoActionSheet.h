#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/UIButton.h"

class PlimoActionSheet;

// Hears the sheet's buttons; both calls are optional.
class PlimoActionSheetDelegate {
public:
    virtual ~PlimoActionSheetDelegate() = default;
    // `clickedButtonIndex` counts the button titles from 0.
    virtual void actionSheet(PlimoActionSheet& sheet, long clickedButtonIndex) {
        (void)sheet, (void)clickedButtonIndex;
    }
    virtual void actionSheetCancel(PlimoActionSheet& sheet) { (void)sheet; }
};

// A sheet of buttons that slides up from the bottom of the screen over a darkening backdrop: an
// optional title and the buttons in one rounded white block, and an optional cancel button
// below it. Any tap (a button, cancel or the backdrop) slides it away.
class PlimoActionSheet : public UIView {
public:
    PlimoActionSheet(std::string title, std::weak_ptr<PlimoActionSheetDelegate> delegate,
                     std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles);

    // Adds the sheet to the application's first window and slides it up over 0.2 seconds.
    void show();
    // Slides it away over 0.3 seconds, then takes it off the screen.
    void hide();

    void setTitle(std::string title);
    void setCancelButtonTitle(const std::string& title);
    // A colour changes when given; the font size when above 0.
    void setTitleColor(std::optional<UIColor> color, CGFloat fontSize);
    void setButtonTitleColor(std::optional<UIColor> color, std::optional<UIColor> bgColor, CGFloat fontSize,
                             size_t atIndex);
    void setCancelButtonTitleColor(std::optional<UIColor> color, std::optional<UIColor> bgColor,
                                   CGFloat fontSize);

    const std::shared_ptr<UIView>& contentView() const { return content_; }
    const std::shared_ptr<UIView>& backdrop() const { return backdrop_; }
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }
    const std::shared_ptr<UIButton>& cancelButton() const { return cancelButton_; }

    std::string className() const override { return "PlimoActionSheet"; }

private:
    void buildContent();
    std::shared_ptr<UIButton> makeButton(const std::string& title, CGRect frame);
    void buttonTapped(const std::shared_ptr<UIControl>& button);

    std::string title_;
    std::weak_ptr<PlimoActionSheetDelegate> delegate_;
    std::string cancelButtonTitle_;
    std::vector<std::string> otherButtonTitles_;
    std::shared_ptr<UIView> backdrop_;
    std::shared_ptr<UIView> content_;
    std::shared_ptr<UILabel> titleLabel_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::shared_ptr<UIButton> cancelButton_;
};
