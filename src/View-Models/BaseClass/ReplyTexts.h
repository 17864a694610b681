#pragma once

// What the view models show when a request brings nothing to show.
namespace ReplyTexts {

// The request got no usable answer.
inline constexpr const char* kNoAnswer = "网络请求失败";
// The request did not reach the school.
inline constexpr const char* kConnectionFailed = "网络连接失败";
// A further page came back empty.
inline constexpr const char* kNoMoreContent = "没有更多内容";

}  // namespace ReplyTexts
