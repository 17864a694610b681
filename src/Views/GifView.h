#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/UIKit/UIView.h"

// Plays the frames of a GIF: every 0.12 seconds the next frame becomes the layer's contents,
// whatever delays the file asks for, decoding one frame per tick and keeping none. Playback
// starts at creation (showing frame 1 of a GIF with several frames first) and stops for good
// when the view is removed. Taken out of its window with an ancestor (a loading overlay going,
// a list's screen covered by the next one) it pauses, and goes on if it comes back.
class GifView : public UIView {
public:
    GifView(CGRect frame, std::string data);
    GifView(CGRect frame, const std::filesystem::path& filePath);

    // Shows the next frame; the timer's action.
    void play();
    void removeFromSuperview() override;
    void willMoveToWindow(UIWindow* newWindow) override;
    void didMoveToWindow() override;

    uint64_t index() const { return index_; }
    uint64_t count() const { return count_; }
    bool isPlaying() const { return timer_ && timer_->isValid(); }

    std::string className() const override { return "GifView"; }

private:
    void start(std::shared_ptr<CGImageSource> source);
    void schedule();
    void stop();

    std::shared_ptr<CGImageSource> gif_;
    uint64_t index_ = 0;
    uint64_t count_ = 0;
    std::unique_ptr<ScheduledTimer> timer_;
    bool paused_ = false;
};
