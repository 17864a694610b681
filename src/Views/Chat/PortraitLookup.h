#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/UIImageView.h"

// How a view that shows another user's portrait uses the process's portrait cache
// (`KAVOCacheManage` `portraitDict`).
enum class PortraitCaching { None, Read, ReadAndFill };

// Shows the portrait of `userId` in `imageView`: the cached URL at once where the caching reads
// it and has it; otherwise "icon_portrait" while the avatar service is asked, and the URL it
// answers, over the same placeholder. `stillWanted`, when given, tells whether the view (a reused
// row, say) still shows that user when the answer comes. Main thread.
void showPortraitOfUser(const std::shared_ptr<UIImageView>& imageView, const std::string& userId,
                        PortraitCaching caching, std::function<bool()> stillWanted = {});
