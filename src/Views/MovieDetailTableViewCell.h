#pragma once

#include <memory>
#include <string>

#include "Models/Comment.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Views/ColoredSpanLabel.h"

class CommentPopping;

// The row of one comment: the author's round portrait, name and time, the comment text (a reply
// with the answered name picked out in green) and a reply button that opens the input bar of the
// screen showing the row for an answer to this comment.
class MovieDetailTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MovieDetailTableViewCell";
    static constexpr CGFloat kPortraitRadius = 22.5;

    MovieDetailTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    // Shows `comment`, its portrait loading over `placeholder`, and keeps it as `commentAll`.
    void setCommentAll(const std::shared_ptr<Comment>& comment,
                       std::shared_ptr<UIImage> placeholder = nullptr);
    // The same without the portrait, for screens that find portraits elsewhere.
    void showComment(const std::shared_ptr<Comment>& comment);
    // The row's height for `comment` on the current screen.
    static CGFloat heightForComment(const Comment& comment);
    // The text the row shows for `comment`: "回复@<name>: <text>" for a reply, else the text.
    static std::string displayedText(const Comment& comment);

    void _popReplyView();
    // The first screen up the responder chain that shows comment rows, or none.
    CommentPopping* cellNextResponder() const;

    std::shared_ptr<UIImageView> headImageView;
    std::shared_ptr<UILabel> firstLabel;
    std::shared_ptr<UILabel> secondLabel;
    // A reply shows "@<name>:" in green.
    std::shared_ptr<ColoredSpanLabel> commentLabel;
    std::shared_ptr<UIButton> replyButton;
    std::shared_ptr<Comment> commentAll;

    void layoutSubviews() override;
    std::string className() const override { return "MovieDetailTableViewCell"; }
};
