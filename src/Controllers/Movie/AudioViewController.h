#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/AudioStreamer/AudioStreamer.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "Views/CustomSlider.h"
#include "Views/HorizontalImageButton.h"
#include "Views/ShareView.h"

// The audio page: streams the file, turns a disc while it plays, jumps 6 seconds back or forward,
// shows the position on a slider with the time text, and offers the item's comment, favourite and
// praise counters and a share sheet. The read log is sent when the screen is made; the player
// stops whenever the page disappears.
class AudioViewController : public KAVOViewController, public AudioStreamerDelegate {
public:
    explicit AudioViewController(std::shared_ptr<AudioViewModel> viewModel);
    ~AudioViewController() override;

    std::shared_ptr<AudioViewModel> audioViewModel() const {
        return std::static_pointer_cast<AudioViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void bindViewModel() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void playAction();
    void audioSpeedAction();
    void audioBackAction();
    void progressChangeAction();
    void shareAction();
    // One tick of the page's one-second timer.
    void sliderProgress();

    void stateChanged(AudioStreamer& player, AudioStreamerState state, AudioStreamerState previous) override;
    void unexpectedError(AudioStreamer& player, int errorCode) override;
    void didStartPlayingQueueItemId(AudioStreamer& player, const std::string& queueItemId) override;
    void didFinishBufferingSourceWithQueueItemId(AudioStreamer& player,
                                                 const std::string& queueItemId) override;
    void didFinishPlayingQueueItemId(AudioStreamer& player, const std::string& queueItemId,
                                     AudioStreamerStopReason reason, double progress,
                                     double duration) override;

    std::shared_ptr<AudioStreamer> play;
    std::shared_ptr<UIImageView> diskImgView;
    std::shared_ptr<UIButton> playBtn;
    std::shared_ptr<UIButton> speedBtn;
    std::shared_ptr<UIButton> backBtn;
    std::shared_ptr<UIImageView> barImgview;
    std::shared_ptr<UIImageView> startZuImageView;
    std::shared_ptr<CustomSlider> progressSlider;
    std::shared_ptr<UILabel> playTimeLabel;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<HorizontalImageButton> commentBtn;
    std::shared_ptr<HorizontalImageButton> collectBtn;
    std::shared_ptr<HorizontalImageButton> clickBtn;
    std::shared_ptr<ShareView> shareView;
    // The disc turns: the page last saw the player playing.
    bool isPlaying = false;

    std::string className() const override { return "AudioViewController"; }

private:
    void buildViews();
    void createAudioPlayer();
    void setupTimer();
    void updateControls();
    void addRotationAnimation();
    void startRotation();
    void pauseRotation();
    // Pause, seek `offset` seconds from the slider's value within the audio, resume.
    void jump(double offset);
    void commentAction();
    void collectAction();
    void clickAction();
    void showTime();

    std::unique_ptr<ScheduledTimer> timer_;
};
