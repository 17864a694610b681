/*
 * Builds the input rows and the bind button of a form at a given height, and ties icons and a
 * loading cover to signals. The two functions that subscribe return the Disposable, which leaves
 * ending the subscription to the caller.
 */
#include "Views/AccountFormStyle.h"

#include "Utils/KAVOHudUtils.h"

namespace {

constexpr char kValidIcon[] = "shuruwancheng";
constexpr char kInvalidIcon[] = "yuanjiaojuxing1";

}  // namespace

namespace AccountFormStyle {

// " \tab c " gives "ab c": inner blanks stay, and so do line breaks at the ends.
std::string trimmedBlank(std::string_view text) {
    constexpr std::string_view kBlank = " \t";
    size_t first = text.find_first_not_of(kBlank);
    // Blank text must end here, because substr() throws for a start of npos.
    if (first == std::string_view::npos) return "";
    size_t last = text.find_last_not_of(kBlank);
    return std::string(text.substr(first, last - first + 1));
}

// The subscription shares ownership of the icon.
Disposable showValidity(const Signal<bool>& valid, UIImageViewPtr icon) {
    return valid.subscribeNext([icon = std::move(icon)](bool ok) {
        icon->setImage(UIImage::imageNamed(ok ? kValidIcon : kInvalidIcon));
    });
}

UIButtonPtr makeClearButton() {
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 20, 20), UIButtonType::Custom);
    button->setBackgroundImage(UIImage::imageNamed("cha"), UIControlStateNormal);
    return button;
}

FieldRow addField(UIView& view, CGFloat y, const std::string& placeholder) {
    // The 20-point icon sits 5 points down, centred on the 30-point field.
    FieldRow row{std::make_shared<UIImageView>(CGRectMake(30, y + 5, 20, 20)),
                 std::make_shared<UITextField>(CGRectMake(60, y, 230, 30)), makeClearButton()};
    row.field->setAttributedPlaceholder(NSAttributedString(
        placeholder, {.foregroundColor = UIColor::colorWithRGB255(184, 214, 225), .font = std::nullopt}));
    row.field->setRightView(row.clearButton);
    row.field->setRightViewMode(UITextFieldViewMode::WhileEditing);
    view.addSubview(row.icon);
    view.addSubview(row.field);
    return row;
}

UIButtonPtr addBindButton(UIView& view, CGFloat y) {
    auto button = std::make_shared<UIButton>(CGRectMake(20, y, 280, 44), UIButtonType::Custom);
    button->setTitle("立即绑定", UIControlStateNormal);
    // Starts disabled; the caller has to enable it.
    button->setEnabled(false);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(165, 222, 207), UIControlStateDisabled);
    view.addSubview(button);
    return button;
}

Disposable coverWhileExecuting(const Command& command, const std::shared_ptr<UIView>& view) {
    std::weak_ptr<UIView> weak = view;
    // The last state acted on, shared across calls. The sequence false, true, true, false shows
    // the cover once and hides it once, so an initial false hides nothing.
    auto covered = std::make_shared<bool>(false);
    return command.executing().subscribeNext([weak, covered](bool executing) {
        auto shown = weak.lock();
        if (!shown || executing == *covered) return;
        *covered = executing;
        if (executing) {
            KAVOHudUtils::shareInstance().toggleLoadingInView(shown);
        } else {
            KAVOHudUtils::shareInstance().hideLoadingInView(shown);
        }
    });
}

}  // namespace AccountFormStyle
