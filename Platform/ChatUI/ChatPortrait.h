#pragma once

#include <string>

#include "Platform/Chat/ChatTypes.h"
#include "Platform/UIKit/UIImageView.h"

// Shows a person's or a group's portrait in a chat cell: the picture at `uri` through the image
// views' loader, the image `placeholder` until it has loaded or when there is none, round when
// `style` says so. A cell set up again with the portrait it shows or is loading keeps it, rather
// than flash the placeholder and load it anew.
void showChatPortrait(UIImageView& view, const std::string& uri, const char* placeholder,
                      ChatPortraitStyle style);
