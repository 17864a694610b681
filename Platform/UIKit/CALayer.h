#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/CABasicAnimation.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIImage.h"

// The drawing attributes of a view that screens set through `view.layer`: border, rounded
// corners, clipping, shadow, directly set contents (an animated picture's current frame), and
// the animations added to it with the layer's own timing (speed, offset and begin time), which
// pausing and resuming an animation change.
struct CALayer {
    CGFloat borderWidth = 0;
    UIColor borderColor = UIColor::blackColor();
    CGFloat cornerRadius = 0;
    bool masksToBounds = false;
    UIColor shadowColor = UIColor::blackColor();
    float shadowOpacity = 0;
    CGSize shadowOffset{0, -3};
    CGFloat shadowRadius = 3;
    std::shared_ptr<UIImage> contents;
    float speed = 1;
    double timeOffset = 0;
    double beginTime = 0;

    // A later animation under the same key replaces the earlier one.
    void addAnimation(const CABasicAnimation& animation, const std::string& key) {
        animations_[key] = animation;
    }
    std::optional<CABasicAnimation> animationForKey(const std::string& key) const {
        auto found = animations_.find(key);
        if (found == animations_.end()) return std::nullopt;
        return found->second;
    }
    void removeAnimationForKey(const std::string& key) { animations_.erase(key); }
    // `mediaTime` in the layer's own time.
    double convertTimeFromMedia(double mediaTime) const {
        return (mediaTime - beginTime) * speed + timeOffset;
    }

private:
    std::map<std::string, CABasicAnimation> animations_;
};
