#pragma once

#include <string>

// An animation of one layer property towards a value. Headless, nothing is drawn: the layer keeps
// the animations it was given, under their keys, for tests and descriptions to read.
struct CABasicAnimation {
    std::string keyPath;
    double toValue = 0;
    float speed = 1;
    float repeatCount = 0;
    bool cumulative = false;
    double duration = 0.25;

    static CABasicAnimation animationWithKeyPath(std::string keyPath) {
        CABasicAnimation animation;
        animation.keyPath = std::move(keyPath);
        return animation;
    }
};

// Seconds of the media clock: the process clock, so tests move it with the main loop.
double CACurrentMediaTime();
