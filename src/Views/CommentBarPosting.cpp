/*
 * Executes the command and keeps its subscription in the caller's bag.
 */
#include "Views/CommentBarPosting.h"

void postFromCommentBar(Command& post, const Value& input, DisposeBag& bag, std::function<void()> taken) {
    bag.add(post.execute(input).subscribe({.completed = std::move(taken)}));
}
