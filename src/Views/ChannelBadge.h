#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

// The badge at the start of a channel's row: a rounded image chosen by the channel's colour code,
// with its key word in white over it.
struct ChannelBadge {
    std::shared_ptr<UIImageView> image;
    std::shared_ptr<UILabel> sign;

    // Adds the badge at its place in a row's content.
    static ChannelBadge addTo(UIView& content);
    void show(const std::optional<std::string>& keyColor, const std::optional<std::string>& keyWord) const;
};
