/*
 * Builds and drives the part of the page below the video: the details strip, the comment list with
 * its refresh header and load-more footer, the comment input bar, and the favourite, praise and
 * share actions. Comment loads go out through the view model's requestDataCommand;
 * followCommentLoading watches that command and the data source and updates the table, the tip and
 * the footer. bindDetails writes the texts again when a load ends or a favourite or praise reply
 * arrives. The input bar is opened by _popCommentTextView, moved by the keyboard notifications and
 * emptied by sendComment's callback. _initDiscussView must run before bindViewModel, which writes
 * to labels made there.
 */
#include <algorithm>

#include "Controllers/Movie/MovieDetailViewController.h"
#include "Models/Comment.h"
#include "Platform/Foundation/Log.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIKeyboardNotifications.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/KAVOUtil.h"
#include "Views/CommentBarPosting.h"
#include "Views/CommentTextView.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/MovieDetailTableViewCell.h"
#include "Utils/PageIndex.h"

namespace {

constexpr CGFloat kDetailsHeight = 100;
constexpr CGFloat kCommentHeaderHeight = 30;
constexpr CGFloat kInputBarHeight = 50;
constexpr double kDefaultKeyboardDuration = 0.25;

// Class items show how many plays are left, others how often the video was watched. A missing or
// negative remainder reads as 0, 1 to 3 are shown exactly, and 4 or more becomes "3+".
std::string viewCountText(const MovieDetailModel& video, bool classItem) {
    if (!classItem) return std::to_string(video.viewCount) + "次观看";
    int64_t left = video.lessViewCount.value_or(0);
    if (left <= 0) return "剩余观看0次";
    if (left <= 3) return "剩余观看" + std::to_string(left) + "次";
    return "剩余观看3+次";
}

// What a favourite or praise reply does to the video model, the shared counters and the button:
// a refused change puts the button back as it was; an accepted one moves the model's count by one
// (never below zero) and hands flag and count to the counters.
void applyVideoReply(const Value& reply, const char* addWord, const std::function<void(bool)>& setSelected,
                     int64_t& modelFlag, int64_t& modelCount, std::optional<int64_t>& sharedFlag,
                     std::optional<int64_t>& sharedCount) {
    bool adding = reply["method"].string() == addWord;
    bool success = reply["isSuccess"].string() == "1";
    // Four cases in one comparison: an accepted add and a refused removal leave the mark set; a
    // refused add and an accepted removal leave it off. A method other than addWord counts as a
    // removal.
    bool nowSet = adding == success;
    setSelected(nowSet);
    modelFlag = nowSet ? 1 : 0;
    // After a refusal the flag and the button agree again, and neither the count nor the shared
    // counters are touched.
    if (!success) return;
    // The step comes before the copies below, so the shared counters get the new count. With 7
    // praises an accepted add stores 8 in both places.
    modelCount = countAfterStep(modelCount, adding ? 1 : -1);
    sharedFlag = modelFlag;
    sharedCount = modelCount;
}

}  // namespace

// Order matters here. The details views come first because the taps below are attached to them,
// and the input bar is added after the table so that it lies over the table's last 50 points.
void MovieDetailViewController::_initDiscussView() {
    buildDetailsView();
    CGRect bounds = view()->bounds();
    CGFloat width = bounds.size.width;
    // The table begins 130 points below the video, under the details strip (100) and the comment
    // heading (30), and takes the rest of the height.
    CGFloat tableTop = kVideoHeight + kDetailsHeight + kCommentHeaderHeight;
    tableView = std::make_shared<UITableView>(CGRectMake(0, tableTop, width, bounds.size.height - tableTop),
                                              UITableViewStyle::Plain);
    tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView->registerClass<MovieDetailTableViewCell>(MovieDetailTableViewCell::kReuseIdentifier);
    tableView->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(shared_from_this()));
    tableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(shared_from_this()));
    tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    // An empty footer keeps a plain table from drawing separator lines for the unused space below
    // the last row.
    tableView->setTableFooterView(std::make_shared<UIView>());
    view()->addSubview(tableView);

    commentTextView = std::make_shared<CommentTextView>(
        CGRectMake(0, bounds.size.height - kInputBarHeight, width, kInputBarHeight));
    // The flexible top margin keeps the bar at the bottom edge when the page changes its height.
    commentTextView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                         UIViewAutoresizingFlexibleTopMargin);
    view()->addSubview(commentTextView);
    commentTextView->textField->setDelegate(
        std::dynamic_pointer_cast<UITextFieldDelegate>(shared_from_this()));
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    commentTextView->sendButton->addTarget(
        nullptr,
        [weak](const std::shared_ptr<UIControl>&) {
            logLine("点击确定按钮");
            if (auto self = weak.lock()) self->sendComment();
        },
        UIControlEventTouchUpInside);
    // The bar starts out hidden and empty; it appears only through _popCommentTextView.
    _hideCommentTextView();

    for (const auto& area : {videoDetailView, commentDetailView}) {
        auto tap =
            std::make_shared<UITapGestureRecognizer>([weak](const std::shared_ptr<UIGestureRecognizer>&) {
                if (auto self = weak.lock()) self->_hideCommentTextView();
            });
        // Lets the touch through as well, so the buttons inside these areas still work while the
        // tap puts the input bar away.
        tap->setCancelsTouchesInView(false);
        area->addGestureRecognizer(tap);
    }

    // The refresh blocks need only the view model and hold it weakly, so a table that outlives it
    // does not keep it alive.
    std::weak_ptr<MovieDetailViewModel> weakModel = movieViewModel();
    setRefreshHeader(*tableView, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        // A pull starts again from the first page. followCommentLoading later reads this same "1"
        // to tell a fresh list from a further page.
        model->discussRequestModel->pageIndex = "1";
        model->requestDataCommand->execute(Value(model->discussRequestModel));
    }));
    installLoadMoreFooter();
    noCommentView =
        std::make_shared<BacgroundLabelView>(CGRectMake(0, 0, width, tableView->frame().size.height));
    noCommentView->setHidden(true);
    // Lies inside the table, so the tip moves with it when the user pulls to refresh.
    tableView->addSubview(noCommentView);
    // Comes last because its handlers use the table, the tip view and the labels made above, and a
    // subscription may deliver a value at once.
    followCommentLoading();
}

// Runs at set-up and again after each load of page one, because a list that reached its end has
// had its footer taken away.
void MovieDetailViewController::installLoadMoreFooter() {
    std::weak_ptr<MovieDetailViewModel> weakModel = movieViewModel();
    setRefreshFooter(*tableView, KAVORefreshFooter::footerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        requestNextPage(*model->requestDataCommand, model->discussRequestModel->pageIndex,
                        Value(model->discussRequestModel));
    }));
}

void MovieDetailViewController::followCommentLoading() {
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    auto model = movieViewModel();
    // The handler runs at both ends of a load: with true it prepares the page and returns early,
    // with false it clears up and shows the result. The subscription lives in disposeBag and holds
    // the page weakly.
    disposeBag.add(model->requestDataCommand->executing().subscribeNext([weak](const bool& executing) {
        auto self = weak.lock();
        if (!self) return;
        auto model = self->movieViewModel();
        bool empty = !model->dataSource.get().isArray() || model->dataSource.get().array().empty();
        if (executing) {
            // The loading overlay is for the first load only, while the data source is still null.
            // Once there is data, a refresh or a further page leaves the list visible.
            if (model->dataSource.get().isNull())
                KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
            self->noCommentView->setHidden(true);
            return;
        }
        KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        if (empty) self->noCommentView->setTipString("暂无评论");
        // The tip needs an empty result that did not fail, so a failed load is not presented as a
        // video without comments.
        self->noCommentView->setHidden(!empty || model->commentsFailed.get());
        // The footer is put back first and then removed if the list has already ended. In the
        // other order a short list of one page would keep a footer with nothing to load.
        if (model->discussRequestModel->pageIndex == "1") self->installLoadMoreFooter();
        if (model->haveNoMoreDataTip == 1) {
            setRefreshFooter(*self->tableView, nullptr);
        } else if (auto footer = refreshFooter(*self->tableView)) {
            footer->setHidden(false);
        }
        // Header and footer are looked up again here, since the steps above may have replaced the
        // footer or taken it off.
        if (auto header = refreshHeader(*self->tableView)) header->endRefreshing();
        if (auto footer = refreshFooter(*self->tableView)) footer->endRefreshing();
        // The comment count is written again now that the load is over.
        self->bindDetails();
    }));
    disposeBag.add(model->dataSource.signal().subscribeNext([weak](const Value& sections) {
        auto self = weak.lock();
        if (!self) return;
        // The checks go from the outside in: section 0 is read only once the value is known to be
        // an array with something in it. Separator lines appear only when there are rows to
        // separate.
        bool hasRows = sections.isArray() && !sections.array().empty() && sections[0].count() > 0;
        self->tableView->setSeparatorStyle(hasRows ? UITableViewCellSeparatorStyle::SingleLine
                                                   : UITableViewCellSeparatorStyle::None);
        self->tableView->reloadData();
    }));
}

void MovieDetailViewController::buildDetailsView() {
    CGFloat width = view()->bounds().size.width;
    videoDetailView = std::make_shared<UIView>(CGRectMake(0, kVideoHeight, width, kDetailsHeight));
    videoNameLabel = std::make_shared<UILabel>(CGRectMake(10, 8, width - 20, 20));
    videoNameLabel->setFont(UIFont::systemFontOfSize(15));
    // The picture and the label after it have the same frame. The label is added later, so its
    // text is drawn over the picture.
    subjectImgView = std::make_shared<UIImageView>(CGRectMake(10, 34, 20, 20));
    subjectLabel = std::make_shared<UILabel>(CGRectMake(10, 34, 20, 20));
    subjectLabel->setFont(UIFont::systemFontOfSize(10));
    subjectLabel->setTextAlignment(NSTextAlignment::Center);
    viewAcountLabel = std::make_shared<UILabel>(CGRectMake(36, 34, 110, 20));
    viewAcountLabel->setFont(UIFont::systemFontOfSize(12));
    // Ends at width - 50, which leaves 6 points before the favourite button at width - 44. On a
    // 320-point width the label spans 130 to 270 and the button 276 to 310.
    rightLabel = std::make_shared<UILabel>(CGRectMake(width - 190, 34, 140, 20));
    rightLabel->setFont(UIFont::systemFontOfSize(12));
    rightLabel->setTextAlignment(NSTextAlignment::Right);
    collectButton = std::make_shared<UIButton>(CGRectMake(width - 44, 28, 34, 32));
    collectButton->setImage(UIImage::imageNamed("shoucang"), UIControlStateNormal);
    collectButton->setImage(UIImage::imageNamed("shoucangclick"), UIControlStateSelected);
    // Takes the lowest 40 of the strip's 100 points, from y = 60, which is just where the
    // favourite button ends (28 + 32).
    horizontalView = std::make_shared<VideoHorizontalView>(CGRectMake(0, kDetailsHeight - 40, width, 40));
    for (const std::shared_ptr<UIView>& part : std::initializer_list<std::shared_ptr<UIView>>{
             videoNameLabel, subjectImgView, subjectLabel, viewAcountLabel, rightLabel, collectButton,
             horizontalView}) {
        videoDetailView->addSubview(part);
    }
    view()->addSubview(videoDetailView);

    commentDetailView =
        std::make_shared<UIView>(CGRectMake(0, kVideoHeight + kDetailsHeight, width, kCommentHeaderHeight));
    auto heading = std::make_shared<UILabel>(CGRectMake(10, 5, 40, 20));
    heading->setFont(UIFont::systemFontOfSize(14));
    heading->setText("评论");
    commentAcountLabel = std::make_shared<UILabel>(CGRectMake(50, 5, 80, 20));
    commentAcountLabel->setFont(UIFont::systemFontOfSize(14));
    commentDetailView->addSubview(heading);
    commentDetailView->addSubview(commentAcountLabel);
    view()->addSubview(commentDetailView);

    const MovieDetailModel& video = *movieViewModel()->movieDetailModel;
    // The badge of a class item follows from its class name; other items show their own keyword on
    // a picture chosen by keyColor.
    if (video.attribute == "class") {
        subjectImgView->setImage(KAVOUtil::returnImageByClassName(video.itemClassName));
        subjectLabel->setText(KAVOUtil::returnSujectByClassName(video.itemClassName));
    } else {
        subjectImgView->setImage(
            ListUniversalTableViewCell::makeSubscribeImageWithType(Value(video.keyColor)));
        subjectLabel->setText(video.keyWord);
    }
    // Only subscription items can be made favourites here, so for others the button is hidden but
    // still exists, and code that sets its state needs no check.
    collectButton->setHidden(video.attribute != "subscription");
    collectButton->setSelected(video.hasStored != 0);
    horizontalView->clickButton->setIsSelect(video.hasPraised != 0);

    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    // Wraps a member function without arguments as a handler. The weak pointer avoids a cycle, as
    // the page owns the buttons. The comment button has its own handler below because its call
    // takes arguments.
    auto act = [weak](void (MovieDetailViewController::*action)()) {
        return [weak, action](const std::shared_ptr<UIControl>&) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };
    collectButton->addTarget(nullptr, act(&MovieDetailViewController::collectAction),
                             UIControlEventTouchUpInside);
    horizontalView->clickButton->addTarget(nullptr, act(&MovieDetailViewController::clickAction),
                                           UIControlEventTouchUpInside);
    horizontalView->commentButton->addTarget(
        nullptr,
        [weak](const std::shared_ptr<UIControl>&) {
            // An empty placeholder and no parent open the bar for a new comment, not for a reply.
            if (auto self = weak.lock()) self->_popCommentTextView("", std::nullopt);
        },
        UIControlEventTouchUpInside);
}

void MovieDetailViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    bindDetails();
}

// The texts that follow the video model and the counters.
void MovieDetailViewController::bindDetails() {
    // Only writes values into views, so it may run any number of times. The comment count comes
    // from the shared counters, while praise and favourite counts come from the video model, which
    // applyVideoReply changes first.
    auto model = movieViewModel();
    const MovieDetailModel& video = *model->movieDetailModel;
    bool classItem = video.attribute == "class";
    videoNameLabel->setText(video.videoName);
    viewAcountLabel->setText(viewCountText(video, classItem));
    commentAcountLabel->setText(std::to_string(model->interactiveModel->commentCount.value_or(0)));
    horizontalView->commentButton->setAmount(
        static_cast<uint64_t>(std::max<int64_t>(0, model->interactiveModel->commentCount.value_or(0))));
    horizontalView->clickButton->setIsSelect(video.hasPraised != 0);
    horizontalView->clickButton->setAmount(static_cast<uint64_t>(std::max<int64_t>(0, video.praisedCount)));
    std::string praise = "赞 " + std::to_string(video.praisedCount);
    // With 5 favourites and 12 praises a class item shows "赞 12" and another item "收藏 5  赞 12".
    rightLabel->setText(classItem ? praise : "收藏 " + std::to_string(video.collectCount) + "  " + praise);
}

// Only the first section is shown, and before any data has come the answer is 0. The cell and
// height methods rely on this: they read section 0 without checking that it exists.
int MovieDetailViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    const Value& sections = movieViewModel()->dataSource.get();
    return sections.isArray() && !sections.array().empty() ? static_cast<int>(sections[0].count()) : 0;
}

std::shared_ptr<UITableViewCell> MovieDetailViewController::tableViewCellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
    auto cell =
        table.dequeueReusableCellWithIdentifier(MovieDetailTableViewCell::kReuseIdentifier, indexPath);
    // If the cell is of another class the cast gives null, and the cell is returned without being
    // filled.
    auto row = std::dynamic_pointer_cast<MovieDetailTableViewCell>(cell);
    const Value& sections = movieViewModel()->dataSource.get();
    if (row) {
        row->setCommentAll(JsonModel::modelOfClass<Comment>(sections[0][static_cast<size_t>(indexPath.row)]),
                           UIImage::imageNamed("touxiang"));
    }
    return cell;
}

// Builds the comment from the same data as the cell method, so the height fits the text shown
// there. Data that gives no comment gets a fixed 70 points.
CGFloat MovieDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& indexPath) {
    const Value& sections = movieViewModel()->dataSource.get();
    auto comment = JsonModel::modelOfClass<Comment>(sections[0][static_cast<size_t>(indexPath.row)]);
    return comment ? MovieDetailTableViewCell::heightForComment(*comment) : 70;
}

// Dragging the list also discards a text not yet sent, because hiding the bar empties it.
void MovieDetailViewController::scrollViewWillBeginDragging(UIScrollView&) {
    _hideCommentTextView();
}

void MovieDetailViewController::_popCommentTextView(const std::string& placeholder,
                                                    const std::optional<std::string>& parent) {
    commentTextView->setHidden(false);
    // Taking the focus brings up the keyboard, and its notification then lifts the bar through
    // keyboardShow.
    commentTextView->textField->becomeFirstResponder();
    // A parent that is not empty makes the text a reply, and its id is kept for sendComment. In
    // the other case the id must be cleared, or a new comment would go to the parent of the reply
    // opened before; the placeholder passed in is then ignored.
    if (parent && !parent->empty()) {
        commentTextView->textField->setAttributedPlaceholder(
            NSAttributedString(placeholder, {.foregroundColor = UIColor::grayColor(), .font = std::nullopt}));
        parentId = *parent;
    } else {
        commentTextView->textField->setPlaceholder("");
        parentId.clear();
    }
}

// Leaves parentId alone; _popCommentTextView sets or clears it at each opening.
void MovieDetailViewController::_clearCommentTextView() {
    commentTextView->textField->setPlaceholder("");
    commentTextView->textField->setText("");
}

// May be called while the bar is already hidden, as scrolling and taps do; the steps then change
// nothing visible. Giving up the focus sends the keyboard away, which leads to keyboardHide.
void MovieDetailViewController::_hideCommentTextView() {
    _clearCommentTextView();
    commentTextView->setHidden(true);
    commentTextView->textField->resignFirstResponder();
}

bool MovieDetailViewController::textFieldShouldReturn(UITextField&) {
    sendComment();
    return true;
}

// Shared by the send button and the keyboard's return key. A comment without a parent is sent with
// the parent id "0". The bar is emptied and hidden only in the callback given to
// postFromCommentBar, so the typed text stays in place until that runs.
void MovieDetailViewController::sendComment() {
    Value input = Value::Dictionary{{"commentValue", commentTextView->textField->text()},
                                    {"parentId", parentId.empty() ? std::string("0") : parentId}};
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    postFromCommentBar(*movieViewModel()->sendCommentCommand, input, disposeBag, [weak] {
        if (auto self = weak.lock()) self->_hideCommentTextView();
    });
}

// Each call adds two more observers to keyboardObservers_, so a second call without emptying the
// list would make both handlers run twice per notification.
void MovieDetailViewController::observeKeyboard() {
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    keyboardObservers_.push_back(NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillShowNotification, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardShow(n);
        }));
    keyboardObservers_.push_back(NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillHideNotification, nullptr, [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardHide(n);
        }));
}

namespace {

// Uses the keyboard's own animation time so that the bar moves along with it, and 0.25 seconds
// when the notification carries no number.
double keyboardDuration(const Notification& notification) {
    const Value& duration = notification.userInfo["UIKeyboardAnimationDurationUserInfoKey"];
    return duration.isNumber() ? duration.number() : kDefaultKeyboardDuration;
}

}  // namespace

void MovieDetailViewController::keyboardShow(const Notification& notification) {
    CGFloat height = CGRectValue(notification.userInfo[UIKeyboardFrameEndUserInfoKey]).size.height;
    char line[64];
    std::snprintf(line, sizeof line, "animateRansform : %f", height);
    logLine(line);
    std::weak_ptr<CommentTextView> bar = commentTextView;
    UIView::animateWithDuration(keyboardDuration(notification), [bar, height] {
        // The shift is measured from the bar's resting place, not from where it is now. If the
        // keyboard grows from 300 to 346 points, the second notification puts the bar 346 points
        // up, not 646.
        if (auto view = bar.lock()) view->setTransform(CGAffineTransformMakeTranslation(0, -height));
    });
}

// _hideCommentTextView hides the bar at once, but the keyboard can also go away by other means.
// The bar then slides back down first and is hidden only when the animation has ended.
void MovieDetailViewController::keyboardHide(const Notification& notification) {
    std::weak_ptr<CommentTextView> bar = commentTextView;
    UIView::animateWithDuration(
        keyboardDuration(notification),
        [bar] {
            if (auto view = bar.lock()) view->setTransform(CGAffineTransformIdentity);
        },
        [bar](bool) {
            // A comment begun again while the keyboard went down keeps its bar.
            auto view = bar.lock();
            if (view && !view->textField->isFirstResponder()) {
                view->setHidden(true);
                view->textChange();
            }
        });
}

void MovieDetailViewController::collectAction() {
    auto model = movieViewModel();
    const MovieDetailModel& video = *model->movieDetailModel;
    // Blocks further taps until the reply has come, so two requests cannot both be built from the
    // same old flag.
    collectButton->setEnabled(false);
    auto request = std::make_shared<CollectRequestModel>();
    request->code = video.subscribCode;
    request->from = video.attribute;
    request->fileId = video.videoId;
    request->fileType = "2";
    // Asks for the opposite of the present state: a stored video sends 0, one not stored sends 1.
    request->method = video.hasStored != 0 ? 0 : 1;
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    model->collectCommand->execute(Value(request)).subscribeNext([weak](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        // Done before the reply is judged, so a refused change gives back a working button too.
        self->collectButton->setEnabled(true);
        auto m = self->movieViewModel();
        MovieDetailModel& v = *m->movieDetailModel;
        // The lambda's strong pointer makes no cycle: applyVideoReply calls it during this call
        // and does not keep it. The flag and the count are passed by reference and changed in the
        // video model itself, which bindDetails then reads.
        applyVideoReply(
            reply, "collect", [self](bool selected) { self->collectButton->setSelected(selected); },
            v.hasStored, v.collectCount, m->interactiveModel->hasStored, m->interactiveModel->collectCount);
        self->bindDetails();
    });
}

// The same course as collectAction for praise: disable, send the opposite state, and let the reply
// settle the button, the model and the shared counters.
void MovieDetailViewController::clickAction() {
    auto model = movieViewModel();
    const MovieDetailModel& video = *model->movieDetailModel;
    horizontalView->clickButton->setEnabled(false);
    auto request = std::make_shared<PraiseRequestModel>();
    request->sourceid = video.videoId;
    request->sourcefiletype = "2";
    request->attribute = video.attribute;
    request->method = video.hasPraised != 0 ? 0 : 1;
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    model->clickCommand->execute(Value(request)).subscribeNext([weak](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        self->horizontalView->clickButton->setEnabled(true);
        auto m = self->movieViewModel();
        MovieDetailModel& v = *m->movieDetailModel;
        applyVideoReply(
            reply, "praise",
            [self](bool selected) { self->horizontalView->clickButton->setIsSelect(selected); }, v.hasPraised,
            v.praisedCount, m->interactiveModel->hasPraised, m->interactiveModel->praisedCount);
        self->bindDetails();
    });
}

void MovieDetailViewController::shareAction() {
    if (shareView) {
        // Read before the change, because the sheet's new state decides both its visibility and
        // the rotation: the page may turn only while the sheet is hidden.
        bool show = shareView->isHidden();
        shareView->setHidden(!show);
        canAutorotate_ = !show;
        return;
    }
    auto model = movieViewModel();
    shareView = std::make_shared<ShareView>(view()->bounds(), ShareView::Video);
    shareView->title = model->movieDetailModel->videoName;
    shareView->resourceImage = model->resourceImage;
    shareView->itemClassName = model->itemClassName;
    // When no share address can be made from the video's URL, the sheet gets an empty string.
    shareView->resourceUrl = KAVOUtil::getShareMovieUrl(model->movieDetailModel->videoUrl).value_or("");
    std::weak_ptr<MovieDetailViewController> weak =
        std::static_pointer_cast<MovieDetailViewController>(shared_from_this());
    // Lets the sheet set the rotation flag itself, without a tap on the share button. The page
    // owns the sheet, so the block holds the page weakly.
    shareView->backBlock = [weak](bool canRotate) {
        if (auto self = weak.lock()) self->canAutorotate_ = canRotate;
    };
    view()->addSubview(shareView);
    // The new sheet is visible from here on, so rotation is locked, just as when a later tap shows
    // it again.
    canAutorotate_ = false;
}
