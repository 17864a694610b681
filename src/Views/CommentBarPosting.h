#pragma once

#include <functional>

#include "Platform/Foundation/Value.h"
#include "Platform/Reactive/Command.h"
#include "Platform/Reactive/Disposable.h"

// What a person types into a comment bar is theirs until the school has taken it: the screens
// with a comment bar post through here, and only a post that completes runs `taken` (which
// empties the bar). A post that fails, refused or lost, leaves the text and the comment it
// answers in place, to be sent again; the post's command has already told why.
void postFromCommentBar(Command& post, const Value& input, DisposeBag& bag, std::function<void()> taken);
