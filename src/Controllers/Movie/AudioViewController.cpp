/*
 * Plays one streamed audio item and keeps the disc, the slider with its time text and the play
 * button in step with the player. The streamer's callbacks end in updateControls, which asks the
 * player for its state, while a one-second timer moves the slider as long as the page is showing.
 * Taps go the other way, from the controls to the streamer, and the picture changes only when a
 * callback comes back. Favourite and praise taps send a request through the view model, and the
 * reply sets the button and the counters. Button, timer and reply handlers hold the page weakly,
 * so a late one does nothing.
 */
#include "Controllers/Movie/AudioViewController.h"

#include <algorithm>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "Categories/PlayTime.h"
#include "Controllers/BaseClass/ItemActionBar.h"
#include "Controllers/BaseClass/ItemActionReply.h"
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/UIKit/CABasicAnimation.h"
#include "Platform/UIKit/UIFont.h"

namespace {

// Core Animation keeps one animation per key on a layer, so adding the rotation again replaces the
// old one instead of stacking a second.
constexpr const char* kRotationKey = "addRotationAnimation";
constexpr double kJumpSeconds = 6;

std::shared_ptr<UIButton> audioImageButton(CGRect frame, const char* image) {
    auto button = std::make_shared<UIButton>(frame);
    button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    return button;
}

std::shared_ptr<UIImageView> imageView(CGRect frame, const char* image) {
    auto view = std::make_shared<UIImageView>(frame);
    view->setImage(UIImage::imageNamed(image));
    return view;
}

}  // namespace

// The pointer is copied, not moved, into the base class because the body still uses it. The
// request goes out here, before any view exists, and so once per page object however often the
// page appears.
AudioViewController::AudioViewController(std::shared_ptr<AudioViewModel> viewModel)
    : KAVOViewController(viewModel) {
    viewModel->requestResourceReadCommand->execute(Value());
}

// The timer goes first so that no tick meets a half-destroyed page. The delegate is cleared before
// stop, so that stopping the player reports nothing back to this object.
AudioViewController::~AudioViewController() {
    timer_.reset();
    if (play) {
        play->setDelegate({});
        play->stop();
    }
}

// The order matters: the views must exist before the animation and the texts are put on them, and
// the player must exist before its duration is read for the label. shared_from_this also needs the
// page to be owned by a shared_ptr already, which is why this work cannot be done in the
// constructor.
void AudioViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    buildViews();
    addRotationAnimation();
    createAudioPlayer();
    nameLabel->setText(audioViewModel()->title.get());
    playTimeLabel->setText("00:00/" + formatPlayTime(play ? play->duration() : 0));
    std::weak_ptr<AudioViewController> weak =
        std::static_pointer_cast<AudioViewController>(shared_from_this());
    navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>(UIImage::imageNamed("share"), UIBarButtonItemStyle::Plain, nullptr,
                                          [weak](const std::shared_ptr<UIBarButtonItem>&) {
                                              if (auto self = weak.lock()) self->shareAction();
                                          }));
}

// The page's layout, as its interface file would make it.
void AudioViewController::buildViews() {
    CGRect bounds = view()->bounds();
    CGFloat width = bounds.size.width;
    nameLabel = std::make_shared<UILabel>(CGRectMake(20, 80, width - 40, 24));
    nameLabel->setTextAlignment(NSTextAlignment::Center);
    nameLabel->setFont(UIFont::systemFontOfSize(17));
    diskImgView = imageView(CGRectMake(width / 2 - 100, 120, 200, 200), "Adisk");
    // These two pictures share one frame and take turns: Abar shows while the player plays,
    // AbarStart otherwise. updateControls swaps them.
    barImgview = imageView(CGRectMake(width / 2 + 40, 100, 60, 120), "Abar");
    startZuImageView = imageView(CGRectMake(width / 2 + 40, 100, 60, 120), "AbarStart");
    barImgview->setHidden(true);
    progressSlider = std::make_shared<CustomSlider>(CGRectMake(20, 340, width - 40, 30));
    // Called by hand because the slider is made in code, so no interface file is loaded that would
    // trigger it.
    progressSlider->awakeFromNib();
    playTimeLabel = std::make_shared<UILabel>(CGRectMake(width - 130, 372, 110, 20));
    playTimeLabel->setTextAlignment(NSTextAlignment::Right);
    playTimeLabel->setFont(UIFont::systemFontOfSize(12));
    // The three buttons are centred on one line, y = 432 (410 + 22 and 402 + 30). On a 320-point
    // width they span 40 to 84, 130 to 190 and 236 to 280, which leaves 40 points free at both
    // ends.
    backBtn = audioImageButton(CGRectMake(40, 410, 44, 44), "Aback");
    playBtn = audioImageButton(CGRectMake(width / 2 - 30, 402, 60, 60), "Aplay");
    speedBtn = audioImageButton(CGRectMake(width - 84, 410, 44, 44), "Aspeed");

    commentBtn = std::make_shared<HorizontalImageButton>();
    collectBtn = std::make_shared<HorizontalImageButton>();
    clickBtn = std::make_shared<HorizontalImageButton>();
    ItemActionBar::layOut(bounds, *commentBtn, *collectBtn, *clickBtn);

    std::weak_ptr<AudioViewController> weak =
        std::static_pointer_cast<AudioViewController>(shared_from_this());
    // Turns a member function without arguments into a button handler. The page owns the buttons
    // and the buttons own their handlers, so a strong pointer here would form a cycle and the page
    // would never be freed.
    auto act = [weak](void (AudioViewController::*action)()) {
        return [weak, action](const std::shared_ptr<UIControl>&) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };
    playBtn->addTarget(nullptr, act(&AudioViewController::playAction), UIControlEventTouchUpInside);
    speedBtn->addTarget(nullptr, act(&AudioViewController::audioSpeedAction), UIControlEventTouchUpInside);
    backBtn->addTarget(nullptr, act(&AudioViewController::audioBackAction), UIControlEventTouchUpInside);
    progressSlider->addTarget(nullptr, act(&AudioViewController::progressChangeAction),
                              UIControlEventValueChanged);
    commentBtn->addTarget(nullptr, act(&AudioViewController::commentAction), UIControlEventTouchUpInside);
    collectBtn->addTarget(nullptr, act(&AudioViewController::collectAction), UIControlEventTouchUpInside);
    clickBtn->addTarget(nullptr, act(&AudioViewController::clickAction), UIControlEventTouchUpInside);
    // Later views lie on top. The disc is added before the two pictures that overlap its upper
    // right part, so they are drawn over it.
    for (const std::shared_ptr<UIView>& part : std::initializer_list<std::shared_ptr<UIView>>{
             nameLabel, diskImgView, barImgview, startZuImageView, progressSlider, playTimeLabel, backBtn,
             playBtn, speedBtn, commentBtn, collectBtn, clickBtn}) {
        view()->addSubview(part);
    }
}

void AudioViewController::viewDidLayoutSubviews() {
    KAVOViewController::viewDidLayoutSubviews();
    // A layout pass may come before buildViews has run. Testing one button is enough, since the
    // three are made together.
    if (commentBtn) ItemActionBar::layOut(view()->bounds(), *commentBtn, *collectBtn, *clickBtn);
}

void AudioViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    // The buttons are used without a null check, so buildViews must have run before this.
    const std::pair<HorizontalImageButton*, uint64_t> kinds[] = {
        {commentBtn.get(), HorizontalImageButton::Comment},
        {collectBtn.get(), HorizontalImageButton::Favourite},
        {clickBtn.get(), HorizontalImageButton::Praise}};
    for (auto [button, kind] : kinds) {
        button->setStyle(0);
        button->setType(kind);
        // The white variant, on the page's dark background.
        button->setTextColor(1);
    }
}

// The counters are read again on each appearance, so changes made to the interactive model while
// the page was covered show up when it returns.
void AudioViewController::viewWillAppear(bool animated) {
    KAVOViewController::viewWillAppear(animated);
    setupTimer();
    const ViewInteractiveModel& counters = *audioViewModel()->interactiveModel;
    // A missing count reads as 0 and a negative one is raised to 0 before the cast. Without that,
    // -1 would become 18446744073709551615 as an unsigned number.
    commentBtn->setAmount(static_cast<uint64_t>(std::max<int64_t>(0, counters.commentCount.value_or(0))));
    collectBtn->setIsSelect(counters.hasStored.value_or(0) != 0);
    collectBtn->setAmount(static_cast<uint64_t>(std::max<int64_t>(0, counters.collectCount.value_or(0))));
    clickBtn->setIsSelect(counters.hasPraised.value_or(0) != 0);
    clickBtn->setAmount(static_cast<uint64_t>(std::max<int64_t>(0, counters.praisedCount.value_or(0))));
}

// Ticks are of use only while the page is visible; viewWillAppear makes a new timer.
void AudioViewController::viewWillDisappear(bool animated) {
    KAVOViewController::viewWillDisappear(animated);
    timer_.reset();
}

void AudioViewController::viewDidDisappear(bool animated) {
    KAVOViewController::viewDidDisappear(animated);
    if (play) play->stop();
}

void AudioViewController::createAudioPlayer() {
    const std::string& url = audioViewModel()->resourceUrl;
    play = std::make_shared<AudioStreamer>();
    // The delegate type is a second base class that the pointer from shared_from_this cannot reach
    // by a static cast, hence the dynamic one. It is set before the data source so that callbacks
    // caused by the source already find the page.
    play->setDelegate(std::dynamic_pointer_cast<AudioStreamerDelegate>(shared_from_this()));
    play->setDataSource(AudioStreamer::dataSourceFromURL(url), url);
}

void AudioViewController::setupTimer() {
    std::weak_ptr<AudioViewController> weak =
        std::static_pointer_cast<AudioViewController>(shared_from_this());
    // Assigning the new timer destroys an earlier one, so at most one is ticking even if this runs
    // twice.
    timer_ = std::make_unique<ScheduledTimer>(std::chrono::seconds(1), true, [weak] {
        if (auto self = weak.lock()) self->sliderProgress();
    });
}

void AudioViewController::sliderProgress() {
    // With no player or a length still at 0 there is no range to show. The time text is left as it
    // was.
    if (!play || play->duration() == 0) {
        progressSlider->setValue(0);
        return;
    }
    // The range is set before the value because a slider cuts a value to its range. With the usual
    // maximum of 1, a position of 42 seconds would end up as 1.
    progressSlider->setMinimumValue(0);
    progressSlider->setMaximumValue(static_cast<float>(play->duration()));
    progressSlider->setValue(static_cast<float>(play->progress()));
    showTime();
}

// The left time comes from the slider, not from the player, so the text agrees with the knob.
void AudioViewController::showTime() {
    playTimeLabel->setText(formatPlayTime(progressSlider->value()) + "/" +
                           formatPlayTime(play ? play->duration() : 0));
}

void AudioViewController::playAction() {
    if (!play) return;
    // What a tap does depends on the player's own state, not on isPlaying. Stopped starts the item
    // from its URL, and states not listed, such as buffering or an error, ignore the tap.
    switch (play->state()) {
        case AudioStreamerState::Paused:
            play->resume();
            break;
        case AudioStreamerState::Playing:
            play->pause();
            break;
        case AudioStreamerState::Stopped:
            play->play(audioViewModel()->resourceUrl);
            break;
        default:
            break;
    }
}

void AudioViewController::jump(double offset) {
    if (!play) return;
    play->pause();
    // Both ends are limited. In a 180-second item, forward from 176 gives 182, cut to 180, and
    // back from 4 gives -2, raised to 0. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp does not allow.
    double target = std::clamp(progressSlider->value() + offset, 0.0, std::max(0.0, play->duration()));
    play->seekToTime(target);
    play->resume();
}

void AudioViewController::audioSpeedAction() {
    speedBtn->setShowsTouchWhenHighlighted(true);
    jump(kJumpSeconds);
}

void AudioViewController::audioBackAction() {
    backBtn->setShowsTouchWhenHighlighted(true);
    jump(-kJumpSeconds);
}

void AudioViewController::progressChangeAction() {
    // The value can be passed on unchanged because sliderProgress has set the slider's range in
    // seconds.
    if (play) play->seekToTime(progressSlider->value());
}

// The reported states are ignored here, as are the details in the callbacks below; updateControls
// reads the current state, so a late or repeated callback cannot show an old one.
void AudioViewController::stateChanged(AudioStreamer&, AudioStreamerState, AudioStreamerState) {
    updateControls();
}

void AudioViewController::unexpectedError(AudioStreamer&, int) {
    updateControls();
}

void AudioViewController::didStartPlayingQueueItemId(AudioStreamer&, const std::string&) {
    updateControls();
}

void AudioViewController::didFinishBufferingSourceWithQueueItemId(AudioStreamer&, const std::string&) {
    updateControls();
}

void AudioViewController::didFinishPlayingQueueItemId(AudioStreamer&, const std::string&,
                                                      AudioStreamerStopReason, double, double) {
    // Reset before updateControls, because the time text written there is taken from the slider.
    progressSlider->setValue(0);
    updateControls();
}

void AudioViewController::updateControls() {
    // A callback may arrive before the views are made, and the pointers used below would then be
    // null.
    if (!isViewLoaded()) return;
    if (play && play->state() == AudioStreamerState::Playing) {
        // The disc is started only on the change to playing. A second startRotation while it turns
        // would find a time offset of 0 and throw the disc back to its start.
        if (!isPlaying) {
            addRotationAnimation();
            startRotation();
        }
        isPlaying = true;
        barImgview->setHidden(false);
        playBtn->setImage(UIImage::imageNamed("ApauseR"), UIControlStateNormal);
        startZuImageView->setHidden(true);
    } else {
        if (isPlaying) pauseRotation();
        isPlaying = false;
        barImgview->setHidden(true);
        playBtn->setImage(UIImage::imageNamed("Aplay"), UIControlStateNormal);
        startZuImageView->setHidden(false);
    }
    showTime();
}

// A full turn ends at the angle where it began, so the repeats join without a jump even though
// they do not add up. At speed 0.3 a turn takes about 3.3 times the animation's duration.
void AudioViewController::addRotationAnimation() {
    auto rotation = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    rotation.toValue = 2 * std::numbers::pi_v<float>;
    rotation.speed = 0.3f;
    rotation.repeatCount = std::numeric_limits<float>::max();
    rotation.cumulative = false;
    diskImgView->layer().addAnimation(rotation, kRotationKey);
}

// The disc goes on from where it stood when it was frozen.
void AudioViewController::startRotation() {
    // Suppose the disc froze at layer time 12 and the media clock now reads 100. With speed 1 and
    // both offsets cleared the conversion gives 100, so beginTime becomes 100 - 12 = 88 and the
    // layer's time runs on from 12. The offset has to be saved before it is cleared, and beginTime
    // has to be 0 during the conversion.
    CALayer& layer = diskImgView->layer();
    double pausedTime = layer.timeOffset;
    layer.speed = 1;
    layer.timeOffset = 0;
    layer.beginTime = 0;
    layer.beginTime = layer.convertTimeFromMedia(CACurrentMediaTime()) - pausedTime;
}

void AudioViewController::pauseRotation() {
    CALayer& layer = diskImgView->layer();
    // Read while the layer still runs. Once the speed is 0 the conversion would return only the
    // old offset, and the disc would snap back instead of freezing where it is.
    double pausedTime = layer.convertTimeFromMedia(CACurrentMediaTime());
    layer.speed = 0;
    layer.timeOffset = pausedTime;
}

void AudioViewController::commentAction() {
    auto model = audioViewModel();
    model->commentCommand->execute(Value::Dictionary{{"dataListModel", model->listData},
                                                     {"interactiveModel", Value(model->interactiveModel)}});
}

void AudioViewController::collectAction() {
    auto model = audioViewModel();
    // Disabled before the request leaves, so that a second tap cannot send another while this one
    // is under way. The request object belongs to the view model and is filled again on each tap.
    collectBtn->setEnabled(false);
    auto& request = *model->collectRequestModel;
    request.code = model->classCode;
    request.from = model->attribute;
    request.fileId = std::to_string(model->resourceId);
    request.fileType = "1";
    // Asks for the opposite of the present state: a stored item sends 0, an item not stored or
    // with no known flag sends 1.
    request.method = model->interactiveModel->hasStored.value_or(0) != 0 ? 0 : 1;
    std::weak_ptr<AudioViewController> weak =
        std::static_pointer_cast<AudioViewController>(shared_from_this());
    model->collectCommand->execute(model->collectRequestModel).subscribeNext([weak](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        auto m = self->audioViewModel();
        applyItemActionReply(reply, "collect", *self->collectBtn, m->hasStored,
                             m->interactiveModel->hasStored, m->collectAmount,
                             m->interactiveModel->collectCount);
    });
}

// Works like collectAction, with the praise request and counters. An empty attribute is sent as
// "subscription".
void AudioViewController::clickAction() {
    auto model = audioViewModel();
    clickBtn->setEnabled(false);
    auto& request = *model->praiseRequestModel;
    request.sourceid = std::to_string(model->resourceId);
    request.sourcefiletype = "1";
    request.attribute = model->attribute.empty() ? "subscription" : model->attribute;
    request.method = model->interactiveModel->hasPraised.value_or(0) != 0 ? 0 : 1;
    std::weak_ptr<AudioViewController> weak =
        std::static_pointer_cast<AudioViewController>(shared_from_this());
    model->clickCommand->execute(model->praiseRequestModel).subscribeNext([weak](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        auto m = self->audioViewModel();
        applyItemActionReply(reply, "praise", *self->clickBtn, m->hasPraised, m->interactiveModel->hasPraised,
                             m->clickAmount, m->interactiveModel->praisedCount);
    });
}

void AudioViewController::shareAction() {
    // The sheet is built on the first tap only; later taps show or hide the same one, with the
    // values it was given then.
    if (shareView) {
        shareView->setHidden(!shareView->isHidden());
        return;
    }
    auto model = audioViewModel();
    shareView = std::make_shared<ShareView>(view()->bounds(), ShareView::Audio);
    shareView->resourceId = std::to_string(model->resourceId);
    shareView->resourceExtension = model->resourceExtension;
    shareView->title = model->title.get();
    shareView->resourceUrl = model->resourceUrl;
    shareView->itemClassName = model->itemClassName;
    // With an error code the file check returns false on a failure instead of throwing. The
    // sheet's image stays unset when there is no local copy, when it is not a regular file or when
    // no picture can be read from it.
    std::error_code error;
    if (auto copy = model->localCopyPath(); copy && std::filesystem::is_regular_file(*copy, error)) {
        if (auto source = CGImageSource::createWithURL(*copy); source && source->count() > 0)
            shareView->resourceImage = UIImage::imageWithCGImage(source->createImageAtIndex(0));
    }
    view()->addSubview(shareView);
}
