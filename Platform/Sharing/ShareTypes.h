#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/Foundation/Value.h"

// Values the app exchanges with the sharing library.

// Platforms the library registers (WeChat, QQ) and the targets a share goes to.
enum class SharePlatformType : uint64_t {
    WeChatSession = 22,
    WeChatTimeline = 23,
    QQFriend = 24,
    WeChat = 997,
    QQ = 998,
};

enum class ShareContentType : int {
    Image = 2,
    WebPage = 3,
    Audio = 5,
    Video = 6,
};

enum class ShareAuthType : int {
    SSO,
    Web,
    Both,
};

enum class ShareResponseState : int {
    Success = 1,
    Fail = 2,
    Cancel = 3,
};

// What one share carries. `images` holds the picture (an image object) or nothing.
struct ShareParameters {
    std::string text;
    Value images;
    std::string url;
    std::string title;
    ShareContentType type = ShareContentType::WebPage;
};

struct ShareRequest {
    SharePlatformType platform;
    ShareParameters parameters;
};

using ShareStateHandler = std::function<void(ShareResponseState state, const std::string& error)>;
