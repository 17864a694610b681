#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UILabel.h"
#include "Views/GifView.h"

// The status over the video: a turning GIF beside a loading text, or a message alone.
class MovieStatusView : public UIView {
public:
    explicit MovieStatusView(CGRect frame);

    // Shows the GIF with the text.
    void setLoadingString(const std::string& text);
    // Hides the GIF; the text alone, centred.
    void setMsgString(const std::string& text);
    void layoutSubviews() override;

    std::shared_ptr<GifView> gifView;
    std::shared_ptr<UILabel> textLabel;

    std::string className() const override { return "MovieStatusView"; }
};
