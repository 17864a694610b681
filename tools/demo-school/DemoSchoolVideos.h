#pragma once

#include <string>
#include <vector>

// The demo school's videos, named once for every screen that shows or plays them: the class
// videos of the demo student, newest first, and the video that the followed channel
// 物理名师订阅号 ("SUB01") publishes.
namespace DemoSchoolVideos {

struct ClassVideo {
    std::string id;
    std::string name;
    // Index into the demo school's classes: 0 maths, 1 physics, 2 English.
    int schoolClass;
    double hoursAgo;
    bool viewed;
};

struct ChannelVideo {
    int fileId;
    std::string name;
    std::string channelCode;
    double hoursAgo;
};

// 23 videos, three pages of the video list.
const std::vector<ClassVideo>& classVideos();
const ChannelVideo& channelVideo();

}  // namespace DemoSchoolVideos
