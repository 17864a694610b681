/*
 * Runs the video half of a page: it loads one video, plays it, and keeps the control bar, status
 * line and full-screen layout in step with the player. Opening the page starts a detail lookup;
 * its completion builds the player area, which asks for the play address, and a good answer starts
 * playback. From then on player notifications and a one-second display timer drive the controls,
 * while a second timer counts played seconds for the view log. Callbacks hold the page weakly, and
 * leaving the page stops the player, both timers and the observers.
 */
#include "Controllers/Movie/MovieDetailViewController.h"

#include <utility>

#include "Categories/PlayTime.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"

namespace {

// Subtracted from the player's height to set the bar on the bottom edge: 180 - 35 puts its top at
// 145.
constexpr CGFloat kMovieTabBarHeight = 35;
// Seconds credited per record tick. It has to match the 1000 ms period in startRecordTimer,
// because count_ is compared with a duration in seconds.
constexpr double kTickSeconds = 1.0;
// Display ticks without a tap before the control bar hides.
constexpr int kTicksBeforeHiding = 9;

// How a value reads in the play-address message, as a missing object reads there; so does a number
// that fails Value's check.
std::string shown(const Value& value) {
    if (!value.isNumber()) return value.isNull() ? "(null)" : value.string();
    auto whole = value.numberAs<int64_t>();
    return whole ? std::to_string(*whole) : "(null)";
}

}  // namespace

// The requests go out at construction, before the view loads. No shared_ptr owns the page yet, so
// shared_from_this cannot be used here; code that needs it starts in viewDidLoad.
MovieDetailViewController::MovieDetailViewController(std::shared_ptr<MovieDetailViewModel> viewModel)
    : KAVOViewController(viewModel) {
    viewModel->requestDataCommand->execute(Value(viewModel->discussRequestModel));
    if (viewModel->movieDetailModel->attribute != "class")
        viewModel->requestResourceReadCommand->execute(Value());
}

MovieDetailViewController::~MovieDetailViewController() {
    recordTimer_.reset();
    timer_.reset();
    // The table is shared and may outlive the page, so it must not keep pointing at it as delegate
    // or data source. tableView may still be null if the page was never shown.
    if (tableView) {
        tableView->setDelegate({});
        tableView->setDataSource({});
    }
}

bool MovieDetailViewController::isClassItem() const {
    return movieViewModel()->movieDetailModel->attribute == "class";
}

void MovieDetailViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setTranslucent(false);
        navigation->setFullscreenPopGestureEnabled(false);
    }
    ChatClient::shared().setDisableMessageAlertSound(true);
    // The share button depends on where the page was opened from, whereas isClassItem looks at the
    // attribute of the video itself. The two are separate conditions.
    if (movieViewModel()->from != "class") {
        std::weak_ptr<MovieDetailViewController> weak =
            std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
        navigationItem()->setRightBarButtonItem(
            std::make_shared<UIBarButtonItem>(UIImage::imageNamed("share"), UIBarButtonItemStyle::Plain,
                                              nullptr, [weak](const std::shared_ptr<UIBarButtonItem>&) {
                                                  if (auto self = weak.lock()) self->shareAction();
                                              }));
    }
    // lessViewCount is optional and is read only once it is known to be set. For a class video 0
    // gives the notice, while 1 or an unset count goes on to the player.
    const auto& left = movieViewModel()->movieDetailModel->lessViewCount;
    // A class video whose remaining views are not known (favourites carry none) plays.
    if (isClassItem() && left && *left < 1) {
        showViewLimitNotice();
    } else {
        std::weak_ptr<MovieDetailViewController> weak =
            std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
        // The lookup can complete after the page has begun to leave. viewWillDisappear has then
        // already cleared timers and observers, and building the player now would start them again
        // behind the next page.
        movieViewModel()->requestVideoDetailInfoCommand->execute().subscribe({.completed = [weak] {
            auto self = weak.lock();
            if (self && !self->leaving_) self->buildPlayerArea();
        }});
    }
    // Does not wait for the lookup, and runs for the notice as well as for the player.
    _initDiscussView();
}

// Stands in for buildPlayerArea, so player, ctrlView and movieStatusView stay null on this path.
// That is why code shared by both cases, such as rotation and leaving, checks for them.
void MovieDetailViewController::showViewLimitNotice() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    videoBgView = std::make_shared<UIView>(CGRectMake(0, 0, width, kVideoHeight));
    videoBgView->setBackgroundColor(UIColor::blackColor());
    auto holder = std::make_shared<UIView>(CGRectMake(0, 70, width, 40));
    auto notice = std::make_shared<UILabel>(CGRectMake(0, 0, width, 20));
    notice->setTextColor(UIColor::whiteColor());
    notice->setFont(UIFont::systemFontOfSize(15));
    notice->setTextAlignment(NSTextAlignment::Center);
    notice->setText("观看次数已用尽");
    holder->addSubview(notice);
    videoBgView->addSubview(holder);
    view()->addSubview(videoBgView);
}

// The order matters: the status view is added to the player's view and the observers are
// registered for the player object, so the player comes first. The address request is already
// under way when ctrlView is made, so callbacks must allow for a null ctrlView.
void MovieDetailViewController::buildPlayerArea() {
    createMoviePlayer();
    loadVideoStatusLabel();
    addObserverForMPMoviePlayController();
    addTimer();
    CGFloat playerHeight = player->view()->frame().size.height;
    ctrlView = std::make_shared<CtrlView>(
        CGRectMake(0, playerHeight - kMovieTabBarHeight, view()->frame().size.width, kMovieTabBarHeight));
    // The bar is shown by a good address answer or by a tap. The play button stays disabled until
    // the first playback state change.
    ctrlView->setHidden(true);
    ctrlView->playBtn->setEnabled(false);
    ctrlView->progressSlider->setThumbImage(UIImage::imageNamed("moviethumb"), UIControlStateNormal);
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    // Wraps a member function as a control handler. The page owns the controls, so a strong
    // capture in their handlers would form a cycle and the page would never be destroyed.
    auto act = [weak](void (MovieDetailViewController::*action)()) {
        return [weak, action](const std::shared_ptr<UIControl>&) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };
    ctrlView->playBtn->addTarget(nullptr, act(&MovieDetailViewController::playAction),
                                 UIControlEventTouchUpInside);
    ctrlView->progressSlider->addTarget(nullptr, act(&MovieDetailViewController::progressSlider),
                                        UIControlEventValueChanged);
    ctrlView->scareAction->addTarget(nullptr, act(&MovieDetailViewController::scaleBtnAction),
                                     UIControlEventTouchUpInside);
    view()->addSubview(ctrlView);
}

void MovieDetailViewController::createMoviePlayer() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto background = std::make_shared<UIView>(CGRectMake(0, 0, width, kVideoHeight));
    background->setBackgroundColor(UIColor::blackColor());
    view()->addSubview(background);
    const Bundle& bundle = Bundle::main();
    player = std::make_shared<HostedVideoPlayer>(
        bundle.stringForInfoDictionaryKey("KAVOApplicationKeys.videoUserId"),
        bundle.stringForInfoDictionaryKey("KAVOApplicationKeys.videoApiKey"));
    player->scalingMode = MPMovieScalingModeAspectFit;
    player->controlStyle = MPMovieControlStyleNone;
    player->view()->setBackgroundColor(UIColor::clearColor());
    player->view()->setFrame(CGRectMake(0, 0, width, kVideoHeight));
    player->shouldAutoplay = true;
    background->insertSubview(player->view(), 0);
    loadPlayUrls();
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    auto tap = std::make_shared<UITapGestureRecognizer>([weak](const std::shared_ptr<UIGestureRecognizer>&) {
        if (auto self = weak.lock()) self->tapAction();
    });
    // The delegate interface is a separate base class of the page, so the pointer from
    // shared_from_this is cast across to it at run time.
    tap->setDelegate(std::dynamic_pointer_cast<UIGestureRecognizerDelegate>(shared_from_this()));
    background->addGestureRecognizer(tap);
    videoBgView = background;
}

// Sets the id, the timeout and both callbacks before the request starts, so that an answer finds
// them in place. The callbacks stay on the player, and playAction relies on them when it repeats
// the request for a stopped video.
void MovieDetailViewController::loadPlayUrls() {
    player->videoId = movieViewModel()->videoId;
    player->timeoutSeconds = 10;
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    player->failBlock = [weak] {
        auto self = weak.lock();
        // The first request starts before loadVideoStatusLabel has run, so the status view may not
        // exist yet.
        if (!self || !self->movieStatusView) return;
        self->movieStatusView->setHidden(false);
        self->movieStatusView->setMsgString("加载失败");
    };
    player->getPlayUrlsBlock = [weak](const Value& answer) {
        auto self = weak.lock();
        if (!self) return;
        const Value& status = answer["status"];
        // A status that is absent, or a number that does not convert, counts as failure just like
        // a non-zero one: an empty result is unequal to 0. With id "v1", status 5 and info "x" the
        // message reads "v1 5:x".
        if (status.isNull() || status.numberAs<int64_t>() != 0) {
            KAVOHudUtils::shareInstance().toggleMessage(self->movieViewModel()->videoId + " " +
                                                        shown(status) + ":" + shown(answer["statusinfo"]));
            return;
        }
        // Counting starts only with a usable address. On a replay this replaces the timer but
        // leaves count_ as it is, so played seconds add up over replays.
        self->startRecordTimer();
        if (self->ctrlView) {
            // Uses the player's present height, since the device may have been turned while the
            // request was running.
            CGFloat playerHeight = self->player->view()->frame().size.height;
            self->ctrlView->setFrame(CGRectMake(0, playerHeight - kMovieTabBarHeight,
                                                self->view()->frame().size.width, kMovieTabBarHeight));
            self->ctrlView->setHidden(false);
        }
        self->player->prepareToPlay();
        self->player->play();
    };
    player->startRequestPlayInfo();
}

void MovieDetailViewController::loadVideoStatusLabel() {
    movieStatusView =
        std::make_shared<MovieStatusView>(CGRectMake(0, 70, UIScreen::mainScreen().bounds().size.width, 40));
    movieStatusView->setLoadingString("正在加载中");
    player->view()->addSubview(movieStatusView);
}

// Registers for this player's notifications only, so another player's events do not reach the
// page. The registrations are kept in playerObservers_, which removeAllObserver empties.
void MovieDetailViewController::addObserverForMPMoviePlayController() {
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    // This helper captures by reference and is used only within this method. The callback it
    // registers lives longer, so that one copies the handler and the weak pointer.
    auto observe = [&](const char* name,
                       std::function<void(MovieDetailViewController&, const Notification&)> handler) {
        playerObservers_.push_back(NotificationCenter::defaultCenter().addObserver(
            name, player, [weak, handler](const Notification& n) {
                if (auto self = weak.lock()) handler(*self, n);
            }));
    };
    observe(MPMovieDurationAvailableNotification, [](MovieDetailViewController& self, const Notification&) {
        self.moviePlayerDurationAvailable();
    });
    observe(
        MPMoviePlayerLoadStateDidChangeNotification,
        [](MovieDetailViewController& self, const Notification&) { self.moviePlayerLoadStateDidChange(); });
    observe(
        MPMoviePlayerPlaybackDidFinishNotification,
        [](MovieDetailViewController& self, const Notification& n) { self.moviePlayerPlaybackDidFinish(n); });
    observe(MPMoviePlayerPlaybackStateDidChangeNotification,
            [](MovieDetailViewController& self, const Notification&) {
                self.moviePlayerPlaybackStateDidChange();
            });
}

void MovieDetailViewController::removeAllObserver() {
    playerObservers_.clear();
    keyboardObservers_.clear();
}

// The slider's scale is in seconds, so its value is a playback position without conversion: for a
// 300-second video it runs from 0 to 300, and 75 means 75 seconds in.
void MovieDetailViewController::moviePlayerDurationAvailable() {
    if (!ctrlView) return;
    ctrlView->progressSlider->setMinimumValue(0);
    ctrlView->progressSlider->setMaximumValue(static_cast<float>(player->duration()));
}

// movieStatusView needs no check because the observers are added after it is created. ctrlView is
// created after them and is checked.
void MovieDetailViewController::moviePlayerLoadStateDidChange() {
    switch (player->loadState()) {
        case MPMovieLoadStateStalled:
            movieStatusView->setHidden(false);
            movieStatusView->setLoadingString("正在加载中");
            if (ctrlView) ctrlView->timeLabel->setText("00:00/00:00");
            break;
        case MPMovieLoadStatePlaythroughOK:
            movieStatusView->setHidden(true);
            if (ctrlView) ctrlView->timeLabel->setText("00:00/00:00");
            break;
        case MPMovieLoadStatePlayable:
            movieStatusView->setHidden(true);
            break;
        default:
            break;
    }
}

void MovieDetailViewController::moviePlayerPlaybackStateDidChange() {
    // Hidden first for every state; the interrupted case below shows it again with the loading
    // text.
    movieStatusView->setHidden(true);
    if (!ctrlView) return;
    ctrlView->playBtn->setEnabled(true);
    auto setPlayImage = [this](const char* image) {
        ctrlView->playBtn->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    };
    switch (player->playbackState()) {
        case MPMoviePlaybackStateStopped:
            setPlayImage("MoviePlay");
            ctrlView->progressSlider->setValue(0);
            ctrlView->timeLabel->setText("00:00/" + formatPlayTime(player->duration()));
            break;
        case MPMoviePlaybackStatePlaying:
            // Playback also starts from the address answer, without playAction, so the flag is set
            // here too. Otherwise the fallback toggle in playAction would begin from the wrong
            // value.
            isPlaying_ = true;
            setPlayImage("MoviePause");
            break;
        case MPMoviePlaybackStatePaused:
            setPlayImage("MoviePlay");
            break;
        case MPMoviePlaybackStateInterrupted:
            setPlayImage("MoviePlay");
            movieStatusView->setHidden(false);
            movieStatusView->setLoadingString("正在加载中");
            break;
        default:
            break;
    }
}

// Reacts to two reasons only: an error puts up the failure text, a normal end hides the status.
// Any other reason leaves the status as it stands.
void MovieDetailViewController::moviePlayerPlaybackDidFinish(const Notification& notification) {
    switch (notification.userInfo[MPMoviePlayerPlaybackDidFinishReasonUserInfoKey].integer()) {
        case MPMovieFinishReasonPlaybackError:
            movieStatusView->setHidden(false);
            movieStatusView->setMsgString("加载失败");
            break;
        case MPMovieFinishReasonPlaybackEnded:
            movieStatusView->setHidden(true);
            break;
        default:
            break;
    }
}

// The player's own state decides what a tap does. isPlaying_ is kept up to date along the way but
// decides only in the default case, for states not named here.
void MovieDetailViewController::playAction() {
    if (!player) return;
    switch (player->playbackState()) {
        case MPMoviePlaybackStatePlaying:
            isPlaying_ = false;
            player->pause();
            break;
        case MPMoviePlaybackStatePaused:
            isPlaying_ = true;
            player->play();
            break;
        case MPMoviePlaybackStateStopped:
            isPlaying_ = false;
            // A stopped video asks for its address again instead of resuming; the callback set in
            // loadPlayUrls then prepares and plays it.
            player->startRequestPlayInfo();
            break;
        case MPMoviePlaybackStateInterrupted:
            isPlaying_ = false;
            player->stop();
            break;
        default:
            isPlaying_ = !isPlaying_;
            if (isPlaying_) {
                player->play();
            } else {
                player->pause();
            }
            break;
    }
}

// Seeks to the slider's value in seconds. While the duration is still 0 there is nothing to seek
// in, so the handle is put back to the start. The slider itself calls this, so ctrlView exists.
void MovieDetailViewController::progressSlider() {
    if (player && player->duration() != 0) {
        player->setCurrentPlaybackTime(ctrlView->progressSlider->value());
    } else {
        ctrlView->progressSlider->setValue(0);
    }
}

void MovieDetailViewController::addTimer() {
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    timer_ = std::make_unique<ScheduledTimer>(std::chrono::milliseconds(1000), true, [weak] {
        if (auto self = weak.lock()) self->timerHandler();
    });
}

void MovieDetailViewController::removeTimer() {
    timer_.reset();
}

// Runs every second from the moment the player area is built, whether or not the video is playing,
// so the bar also hides during a pause.
void MovieDetailViewController::timerHandler() {
    if (!ctrlView) return;
    double current = player->currentPlaybackTime();
    double duration = player->duration();
    // Equal times mean either the end of the video or 0 == 0 before anything has loaded; both put
    // the handle at the start.
    ctrlView->progressSlider->setValue(current == duration ? 0.0f : static_cast<float>(current));
    // At position 0 the label is left alone, which keeps the text written by the load and playback
    // state handlers.
    if (ctrlView->progressSlider->value() > 0)
        ctrlView->timeLabel->setText(formatPlayTime(current) + "/" + formatPlayTime(duration));
    // The old count is compared, then raised. After a tap nine ticks see 0 to 8 and do nothing;
    // the tenth sees 9, hides the bar and starts the count again.
    if (dismissCount_++ >= kTicksBeforeHiding) {
        dismissCount_ = 0;
        ctrlView->setHidden(true);
    }
}

void MovieDetailViewController::tapAction() {
    // Without this reset, a bar just brought up could vanish on the next tick, because the count
    // also runs while the bar is hidden.
    dismissCount_ = 0;
    if (ctrlView) ctrlView->setHidden(!ctrlView->isHidden());
}

void MovieDetailViewController::startRecordTimer() {
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    // Assigning the new timer destroys the previous one, so a repeated request never leaves two
    // timers counting at once.
    recordTimer_ = std::make_unique<ScheduledTimer>(std::chrono::milliseconds(1000), true, [weak] {
        if (auto self = weak.lock()) self->recordTimerAction();
    });
}

// A quarter is counted in ticks while playing, not by the position, so seeking changes nothing.
void MovieDetailViewController::recordTimerAction() {
    if (player->playbackState() == MPMoviePlaybackStatePlaying) count_ += kTickSeconds;
    double duration = player->duration();
    // An unknown duration of 0 must stop here, or the first second played would already pass as a
    // quarter. With 200 seconds the limit is 50 and the count must exceed it, so the 51st playing
    // tick logs. isPlay_ keeps a replay from logging again.
    if (duration == 0 || count_ <= 0.25 * duration || isPlay_) return;
    // A channel video was logged when the page opened; the quarter log is the class video's view.
    if (isClassItem()) movieViewModel()->requestResourceReadCommand->execute(Value());
    recordTimer_.reset();
    isPlay_ = true;
}

void MovieDetailViewController::scaleBtnAction() {
    UIButton& button = *ctrlView->scareAction;
    button.setSelected(!button.isSelected());
    button.setImage(UIImage::imageNamed(button.isSelected() ? "moviesuoxiao" : "Movieall"),
                    UIControlStateNormal);
    UIDevice& device = UIDevice::currentDevice();
    if (!device.respondsToSelector("setOrientation:")) return;
    auto navigation = navigationController();
    // A hidden navigation bar is the sign of full screen, since the rotation handler hides it in
    // landscape and shows it in portrait. The button only asks for the turn; the layout follows in
    // willAnimateRotationToInterfaceOrientation.
    bool barHidden = navigation && navigation->isNavigationBarHidden();
    device.setOrientation(barHidden ? UIInterfaceOrientationPortrait : UIInterfaceOrientationLandscapeRight);
}

// The player's view lies inside videoBgView, so one frame fits both only while its origin is (0,
// 0). Any other origin would shift the player twice.
void MovieDetailViewController::setPlayerAreaFrame(CGRect frame) {
    if (videoBgView) videoBgView->setFrame(frame);
    if (player) player->view()->setFrame(frame);
}

void MovieDetailViewController::willAnimateRotationToInterfaceOrientation(UIInterfaceOrientation orientation,
                                                                          double) {
    CGRect screen = UIScreen::mainScreen().bounds();
    auto navigation = navigationController();
    if (UIInterfaceOrientationIsLandscape(orientation)) {
        // A keyboard left up would lie over the full-screen video and its controls.
        commentingBeforeFullScreen_ = commentTextView && commentTextView->textField->isFirstResponder();
        view()->endEditing(true);
        // Hides everything and then brings back only the video background, which contains the
        // player and the status view. The control bar is a sibling of that background, so it stays
        // hidden until a tap.
        for (const auto& subview : view()->subviews()) subview->setHidden(true);
        if (navigation) navigation->setNavigationBarHidden(true);
        if (videoBgView) videoBgView->setHidden(false);
        setPlayerAreaFrame(screen);
    } else {
        if (navigation) navigation->setNavigationBarHidden(false);
        for (const auto& subview : view()->subviews()) subview->setHidden(false);
        // The loop above has just shown every subview, the share panel included, so the panel is
        // put away again.
        if (shareView) shareView->setHidden(true);
        setPlayerAreaFrame(CGRectMake(0, 0, screen.size.width, kVideoHeight));
        // Reads and clears the flag in one step, so a later turn does not bring the keyboard back
        // by itself. The flag is set only when commentTextView exists. Focus returns last, once
        // the input bar is visible again.
        if (std::exchange(commentingBeforeFullScreen_, false)) commentTextView->textField->becomeFirstResponder();
    }
    // With the view-limit notice, or before the lookup completes, there are no controls to place.
    if (!player || !ctrlView) return;
    CGSize area = player->view()->frame().size;
    ctrlView->setFrame(CGRectMake(0, area.height - kMovieTabBarHeight, area.width, kMovieTabBarHeight));
    bool landscape = UIInterfaceOrientationIsLandscape(orientation);
    // Full screen centres the 40-point status line: in an area 320 high it starts at 140. Portrait
    // returns it to the offset of 70 it was created with.
    movieStatusView->setFrame(landscape ? CGRectMake(0, (area.height - 40) / 2, screen.size.width, 40)
                                        : CGRectMake(0, 70, screen.size.width, 40));
    ctrlView->setHidden(landscape);
    ctrlView->scareAction->setImage(UIImage::imageNamed(landscape ? "moviesuoxiao" : "Movieall"),
                                    UIControlStateNormal);
}

void MovieDetailViewController::forcePortrait() {
    UIDevice& device = UIDevice::currentDevice();
    if (device.orientation() != UIInterfaceOrientationPortrait &&
        device.respondsToSelector("setOrientation:"))
        device.setOrientation(UIInterfaceOrientationPortrait);
}

void MovieDetailViewController::viewWillAppear(bool animated) {
    KAVOViewController::viewWillAppear(animated);
    // A lookup that completes after the page has come back may build the player area again.
    leaving_ = false;
    // Needed on each appearance because viewWillDisappear drops the keyboard observers together
    // with the player's.
    observeKeyboard();
}

// Undoes what viewDidLoad changed outside the page, the pop gesture and the chat sound, then shuts
// playback down. A class video left before its quarter is reached writes no view log.
void MovieDetailViewController::viewWillDisappear(bool animated) {
    KAVOViewController::viewWillDisappear(animated);
    leaving_ = true;
    if (auto navigation = navigationController()) navigation->setFullscreenPopGestureEnabled(true);
    ChatClient::shared().setDisableMessageAlertSound(false);
    // Full screen hides the navigation bar, which belongs to the navigation controller and not to
    // this page; the turn back to portrait shows it again for the next page.
    forcePortrait();
    if (player) {
        // The pending request is cancelled first, so that a late address answer does not start
        // playback after the stop.
        player->cancelRequestPlayInfo();
        player->setContentURL("");
        player->stop();
    }
    removeAllObserver();
    removeTimer();
    recordTimer_.reset();
}
