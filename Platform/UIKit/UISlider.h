#pragma once

#include <map>
#include <memory>
#include <optional>

#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIImage.h"

// A value picked along a track between a minimum and a maximum. Values set from code are
// kept inside the range and fire nothing; a person sliding the thumb (slideTo) fires Touch
// Down, Value Changed and Touch Up Inside.
// Its description line: `slider 30 of 0–120`.
class UISlider : public UIControl {
public:
    using UIControl::UIControl;

    float value() const { return value_; }
    void setValue(float value, bool animated = false);
    float minimumValue() const { return minimumValue_; }
    void setMinimumValue(float value);
    float maximumValue() const { return maximumValue_; }
    void setMaximumValue(float value);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    const std::optional<UIColor>& minimumTrackTintColor() const { return minimumTrackTintColor_; }
    void setMinimumTrackTintColor(std::optional<UIColor> color) { minimumTrackTintColor_ = color; }
    const std::optional<UIColor>& maximumTrackTintColor() const { return maximumTrackTintColor_; }
    void setMaximumTrackTintColor(std::optional<UIColor> color) { maximumTrackTintColor_ = color; }
    const std::optional<UIColor>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<UIColor> color) { thumbTintColor_ = color; }
    void setThumbImage(std::shared_ptr<UIImage> image, UIControlState state);
    // The state's image, else the normal one.
    std::shared_ptr<UIImage> thumbImageForState(UIControlState state) const;
    void setMinimumTrackImage(std::shared_ptr<UIImage> image, UIControlState state);
    void setMaximumTrackImage(std::shared_ptr<UIImage> image, UIControlState state);

    // A person moving the thumb to `value` (kept inside the range) and letting go.
    bool slideTo(float value);

    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UISlider"; }

private:
    float value_ = 0;
    float minimumValue_ = 0;
    float maximumValue_ = 1;
    bool continuous_ = true;
    std::optional<UIColor> minimumTrackTintColor_;
    std::optional<UIColor> maximumTrackTintColor_;
    std::optional<UIColor> thumbTintColor_;
    std::map<unsigned, std::shared_ptr<UIImage>> thumbImages_;
    std::map<unsigned, std::shared_ptr<UIImage>> minimumTrackImages_;
    std::map<unsigned, std::shared_ptr<UIImage>> maximumTrackImages_;
};

using UISliderPtr = std::shared_ptr<UISlider>;
