#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Geometry.h"

class UIView;

// The spring-animation component: moves a view's frame from a start rectangle to a target with a
// given bounciness and speed, under a key. Headlessly the target holds at once and the spring
// settles on the main loop; each animation is recorded (component "Spring", name the key).
//
//   SpringAnimation::animateFrame(item, start, target, 15, 10, "frameAnimation");
class SpringAnimation {
public:
    static void animateFrame(const std::shared_ptr<UIView>& view, CGRect from, CGRect to, double bounciness,
                             double speed, const std::string& key);
};
