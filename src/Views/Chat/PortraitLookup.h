#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIImageView.h"

// How a view that shows another user's portrait uses the process's portrait cache
// (`KAVOCacheManage` `portraitDict`).
enum class PortraitCaching { None, Read, ReadAndFill };

// Shows the portrait of `userId` in `imageView`: the cached URL at once where the caching reads
// it and has it; otherwise "icon_portrait" while the avatar service is asked, and the URL it
// answers, over the same placeholder, unless the view has been asked for something else meanwhile
// (a reused row shows another person). Main thread.
void showPortraitOfUser(const std::shared_ptr<UIImageView>& imageView, const std::string& userId,
                        PortraitCaching caching);
