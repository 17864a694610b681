#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIView.h"

// The badge component: a small red bubble with a text, laid on a corner of its parent view. An
// empty text shows no bubble. Its description line: `badge "5"`.
//
//   auto badge = BadgeView::badgeViewWithParentView(icon, BadgeView::Alignment::TopRight);
//   badge->setBadgeText("5");
class BadgeView : public UIView {
public:
    enum class Alignment { TopLeft, TopRight, BottomLeft, BottomRight, Center };

    explicit BadgeView(Alignment alignment);
    // A badge added to `parent`, centred on the corner of `alignment` or on the parent's centre.
    static std::shared_ptr<BadgeView> badgeViewWithParentView(const std::shared_ptr<UIView>& parent,
                                                              Alignment alignment);

    const std::string& badgeText() const { return badgeText_; }
    void setBadgeText(std::string text);
    const UIFont& badgeTextFont() const { return font_; }
    void setBadgeTextFont(const UIFont& font) { font_ = font; }
    Alignment badgeAlignment() const { return alignment_; }

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "BadgeView"; }

private:
    std::string badgeText_;
    UIFont font_ = UIFont::systemFontOfSize(12);
    Alignment alignment_;
};
