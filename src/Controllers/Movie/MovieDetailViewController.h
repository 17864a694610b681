#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/VideoPlayer/HostedVideoPlayer.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "Views/BacgroundLabelView.h"
#include "Views/CommentPopping.h"
#include "Views/CtrlView.h"
#include "Views/MovieStatusView.h"
#include "Views/ShareView.h"
#include "Views/VideoHorizontalView.h"

class CommentTextView;

// The video page: the hosted-video player in a 180-point area with its control bar, status and
// full screen by turning the device, or the notice of a class video without views left; below
// it the title, counters, subject badge, favourite and praise, and the comments with their input
// bar. While it is shown the back swipe and the chat alert sound are off. The view log is written
// once a quarter of a class video has been played, a channel video when the page opens.
class MovieDetailViewController : public KAVOViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UITextFieldDelegate,
                                  public UIGestureRecognizerDelegate,
                                  public CommentPopping {
public:
    // The player area at the top, the details and comments below it.
    static constexpr CGFloat kVideoHeight = 180;

    explicit MovieDetailViewController(std::shared_ptr<MovieDetailViewModel> viewModel);
    ~MovieDetailViewController() override;

    std::shared_ptr<MovieDetailViewModel> movieViewModel() const {
        return std::static_pointer_cast<MovieDetailViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return canAutorotate_; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskAllButUpsideDown;
    }
    void willAnimateRotationToInterfaceOrientation(UIInterfaceOrientation orientation,
                                                   double duration) override;

    // The control bar's actions and a tap on the video.
    void playAction();
    void progressSlider();
    void scaleBtnAction();
    void tapAction();
    // The timers' ticks.
    void timerHandler();
    void recordTimerAction();

    // The comment area.
    void _popCommentTextView(const std::string& placeholder,
                             const std::optional<std::string>& parentId) override;
    void _clearCommentTextView();
    void _hideCommentTextView();
    void sendComment();
    void collectAction();
    void clickAction();
    void shareAction();

    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    bool textFieldShouldReturn(UITextField& textField) override;

    // The video area.
    std::shared_ptr<UIView> videoBgView;
    std::shared_ptr<HostedVideoPlayer> player;
    std::shared_ptr<CtrlView> ctrlView;
    std::shared_ptr<MovieStatusView> movieStatusView;
    // The details and the comments.
    std::shared_ptr<UIView> videoDetailView;
    std::shared_ptr<UILabel> videoNameLabel;
    std::shared_ptr<UILabel> viewAcountLabel;
    std::shared_ptr<UILabel> commentAcountLabel;
    std::shared_ptr<UILabel> rightLabel;
    std::shared_ptr<UIImageView> subjectImgView;
    std::shared_ptr<UILabel> subjectLabel;
    std::shared_ptr<UIButton> collectButton;
    std::shared_ptr<VideoHorizontalView> horizontalView;
    std::shared_ptr<UIView> commentDetailView;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<BacgroundLabelView> noCommentView;
    std::shared_ptr<CommentTextView> commentTextView;
    // The comment the input bar answers; empty for a top-level comment.
    std::string parentId;
    std::shared_ptr<ShareView> shareView;

    bool hasDisplayTimer() const { return timer_ != nullptr; }
    bool hasRecordTimer() const { return recordTimer_ != nullptr; }

    std::string className() const override { return "MovieDetailViewController"; }

private:
    // Video area.
    void showViewLimitNotice();
    void buildPlayerArea();
    void createMoviePlayer();
    void loadPlayUrls();
    void loadVideoStatusLabel();
    void addObserverForMPMoviePlayController();
    void removeAllObserver();
    void addTimer();
    void removeTimer();
    void startRecordTimer();
    void forcePortrait();
    void moviePlayerDurationAvailable();
    void moviePlayerLoadStateDidChange();
    void moviePlayerPlaybackStateDidChange();
    void moviePlayerPlaybackDidFinish(const Notification& notification);
    void setPlayerAreaFrame(CGRect frame);
    bool isClassItem() const;
    // Comment area.
    void _initDiscussView();
    void buildDetailsView();
    void bindDetails();
    void followCommentLoading();
    void installLoadMoreFooter();
    void keyboardShow(const Notification& notification);
    void keyboardHide(const Notification& notification);
    void observeKeyboard();

    std::unique_ptr<ScheduledTimer> timer_;
    std::unique_ptr<ScheduledTimer> recordTimer_;
    double count_ = 0;
    bool isPlay_ = false;
    bool isPlaying_ = false;
    int dismissCount_ = 0;
    bool canAutorotate_ = true;
    // The page has begun to leave: a late lookup builds nothing.
    bool leaving_ = false;
    // A comment was being written when the page turned to full screen: back in portrait, it goes on.
    bool commentingBeforeFullScreen_ = false;
    std::vector<NotificationObserver> playerObservers_;
    std::vector<NotificationObserver> keyboardObservers_;
};
