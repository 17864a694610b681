#pragma once

#include <optional>
#include <string>

// A screen that shows comment rows over a comment input bar (the comment screen, the video page,
// the activity thread). A row's reply button finds the nearest one up the responder chain and
// asks it to open the bar for a reply.
class CommentPopping {
public:
    virtual ~CommentPopping() = default;

    // Shows the input bar with the keyboard, `prompt` as its placeholder, and keeps `parentId`
    // (none or empty: a comment that answers nobody) for the next post.
    virtual void _popCommentTextView(const std::string& prompt,
                                     const std::optional<std::string>& parentId) = 0;
};
