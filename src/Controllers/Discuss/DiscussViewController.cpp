/*
 * Shows the comments of one item and lets the user post, reply, favourite and praise. Requests go
 * out through the view model's commands, and the screen redraws from the model's signals: new rows
 * reload the table, a command's start and end drive the loading signs, and a counter revision
 * refreshes the header. The views are made in viewDidLoad and wired in bindViewModel, which uses
 * them without a null check and so must run later. The reply target is held in parentId between
 * opening the input bar and posting. Callbacks hold the screen or its model weakly, so a late
 * answer does not keep a closed screen alive.
 */
#include "Controllers/Discuss/DiscussViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "Views/CommentBarKeyboard.h"
#include "Views/CommentBarPosting.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
#include "Views/MovieDetailTableViewCell.h"

namespace {

const char* const kNoComment = "暂无评论";
const char* const kDefaultPortrait = "icon_portrait";

std::string countText(const std::optional<int64_t>& count) {
    return std::to_string(count.value_or(0));
}

}  // namespace

// The pointer is copied to the base class, not moved, because the body still uses the parameter.
// The request starts before any view exists, so nothing here may touch the table.
DiscussViewController::DiscussViewController(std::shared_ptr<DiscussViewModel> viewModel)
    : KAVOViewController(viewModel) {
    viewModel->requestDataCommand->execute(Value(viewModel->discussRequestModel));
}

// Someone else may still hold the table when the screen goes, so it is detached from its data
// source and delegate first. The table is null if the view was never loaded.
DiscussViewController::~DiscussViewController() {
    if (tableView) {
        tableView->setDataSource({});
        tableView->setDelegate({});
    }
}

// Needs the screen to be owned by a shared_ptr already, so it cannot be called from the
// constructor.
std::weak_ptr<DiscussViewController> DiscussViewController::weakSelf() {
    return std::static_pointer_cast<DiscussViewController>(shared_from_this());
}

void DiscussViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    auto self = weakSelf().lock();
    CGSize size = view()->bounds().size;
    // A stretching top margin with a fixed height keeps a bar attached to the bottom edge when the
    // view changes size.
    const auto keptAtBottom = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    view()->setBackgroundColor(UIColor::whiteColor());
    // Leaves room for the button bar: in a view 568 points high the table takes 524 and the bar
    // the last 44.
    tableView = std::make_shared<UITableView>(CGRectMake(0, 0, size.width, size.height - kButtonBarHeight),
                                              UITableViewStyle::Plain);
    tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(tableView);
    horizontalView = std::make_shared<HorizontalView>(
        CGRectMake(0, size.height - kButtonBarHeight, size.width, kButtonBarHeight));
    horizontalView->setAutoresizingMask(keptAtBottom);
    view()->addSubview(horizontalView);

    noCommentView = std::make_shared<BacgroundLabelView>(tableView->bounds());
    noCommentView->setHidden(true);
    tableView->addSubview(noCommentView);
    tableView->registerClass<MovieDetailTableViewCell>(MovieDetailTableViewCell::kReuseIdentifier);
    tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);

    // The input bar is 50 points high against the button bar's 44 and is added later, so while it
    // is shown at the bottom it lies over the buttons.
    commentTextView =
        std::make_shared<CommentTextView>(CGRectMake(0, size.height - kBarHeight, size.width, kBarHeight));
    commentTextView->setAutoresizingMask(keptAtBottom);
    commentTextView->textField->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
    view()->addSubview(commentTextView);
    _hideCommentTextView();

    std::weak_ptr<DiscussViewController> weak = self;
    auto tap = std::make_shared<UITapGestureRecognizer>([weak](const auto&) {
        if (auto screenSelf = weak.lock()) screenSelf->commentTableViewTouchInSide();
    });
    tap->setNumberOfTapsRequired(1);
    // Touches still reach the rows, so tapping inside a cell works as well as closing the input
    // bar.
    tap->setCancelsTouchesInView(false);
    tableView->addGestureRecognizer(tap);

    commentHeaderView =
        std::make_shared<CommentHeaderView>(CGRectMake(0, 0, size.width, CommentHeaderView::kHeight));
    commentHeaderView->initViews();
    tableView->setTableHeaderView(commentHeaderView);

    // The refresh blocks need just the model. Holding the screen strongly here would form a cycle,
    // since the screen owns the table that owns the blocks.
    std::weak_ptr<DiscussViewModel> weakModel = viewModel();
    setRefreshHeader(*tableView, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        // Cleared before page 1 is asked for again; otherwise requestEnded could keep the footer
        // hidden because of the end reached by the earlier list.
        model->haveNoMoreDataTip.set(0);
        model->discussRequestModel->pageIndex = "1";
        model->requestDataCommand->execute(Value(model->discussRequestModel));
    }));
    setRefreshFooter(*tableView, KAVORefreshFooter::footerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        requestNextPage(*model->requestDataCommand, model->discussRequestModel->pageIndex,
                        Value(model->discussRequestModel));
    }));

    // The screen opens with the input bar shown and its field asked to take the keyboard. "0" is
    // not an empty id, so it is stored as parentId with an empty prompt, and post sends the same
    // "0" that it sends for no parent.
    _popCommentTextView("", "0");
    tableView->setSeparatorInset(UIEdgeInsetsZero);
    // An empty footer stops a plain table from drawing separator lines for the blank space below
    // the last row.
    tableView->setTableFooterView(std::make_shared<UIView>());
}

void DiscussViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto weak = weakSelf();
    auto model = viewModel();
    // Delivered on the main thread because reloadData may only run there.
    disposeBag.add(model->dataSource.signal().distinctUntilChanged().deliverOnMain().subscribeNext(
        [weak](const std::optional<KAVOSections>&) {
            if (auto self = weak.lock()) self->tableView->reloadData();
        }));
    // The full loading sign is for a list without rows; when rows are already there they stay
    // readable during a reload or a further page. The empty note is hidden while the answer is
    // open and judged again in requestEnded.
    disposeBag.add(model->requestDataCommand->executing().subscribeNext([weak](bool running) {
        auto self = weak.lock();
        if (!self) return;
        if (running) {
            if (rowCount(self->viewModel()->dataSource.get()) == 0)
                KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
            self->noCommentView->setHidden(true);
        } else {
            self->requestEnded();
        }
    }));
    // The number sent is ignored. It only signals a change, and the counters are read afresh from
    // the model.
    disposeBag.add(model->interactiveRevision.signal().subscribeNext([weak](unsigned) {
        if (auto self = weak.lock()) self->showCounters();
    }));

    auto self = weak.lock();
    // Passing no parent also drops the target of a reply that was opened earlier and not sent.
    horizontalView->commentButton->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto screenSelf = weak.lock()) screenSelf->_popCommentTextView("", std::nullopt);
        },
        UIControlEventTouchUpInside);
    commentTextView->sendButton->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto screenSelf = weak.lock()) screenSelf->post(true);
        },
        UIControlEventTouchUpInside);

    // The first state of the two buttons, off when there are no counters yet. After this, toggle
    // sets them from the server's answers.
    auto counters = model->counters();
    horizontalView->collectButton->setIsSelect(counters && counters->hasStored.value_or(0));
    horizontalView->clickButton->setIsSelect(counters && counters->hasPraised.value_or(0));
    horizontalView->collectButton->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto screenSelf = weak.lock()) screenSelf->toggle(ItemToggle::Favourite);
        },
        UIControlEventTouchUpInside);
    horizontalView->clickButton->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto screenSelf = weak.lock()) screenSelf->toggle(ItemToggle::Praise);
        },
        UIControlEventTouchUpInside);
}

// Puts the screen at rest after a request, whether it succeeded or failed. Both refresh controls
// are ended because either of them may have started the request.
void DiscussViewController::requestEnded() {
    auto model = viewModel();
    KAVOHudUtils::shareInstance().hideLoadingInView(view());
    bool empty = rowCount(model->dataSource.get()) == 0;
    noCommentView->setTipString(kNoComment);
    // An empty list after a failed load does not prove that there are no comments, so the note
    // shows only when the list is empty and the load did not fail.
    noCommentView->setHidden(!empty || model->lastLoadFailed.get());
    if (auto footer = refreshFooter(*tableView)) {
        // A value of 1 means the last page has been reached, so there is nothing more to pull up
        // for.
        footer->setHidden(model->haveNoMoreDataTip.get() == 1);
        footer->endRefreshing();
    }
    if (auto header = refreshHeader(*tableView)) header->endRefreshing();
}

// Missing counters, or a single missing count, read as 0.
void DiscussViewController::showCounters() {
    auto counters = viewModel()->counters();
    if (!counters) {
        commentHeaderView->commentLabel->setText("0");
        commentHeaderView->rightLabel2->setText("收藏 0  赞 0");
        return;
    }
    commentHeaderView->commentLabel->setText(countText(counters->commentCount));
    commentHeaderView->rightLabel2->setText("收藏 " + countText(counters->collectCount) + "  赞 " +
                                            countText(counters->praisedCount));
}

// The button's state is not flipped in advance: it takes the value applyToggleAnswer returns for
// the reply. The button is off until then, so a second tap cannot send a second request meanwhile.
void DiscussViewController::toggle(ItemToggle toggle) {
    auto model = viewModel();
    bool favourite = toggle == ItemToggle::Favourite;
    std::shared_ptr<HorizontalImageButton> button =
        favourite ? horizontalView->collectButton : horizontalView->clickButton;
    button->setEnabled(false);
    Signal<Value> answer = favourite ? model->collectCommand->execute(Value(model->collectRequest()))
                                     : model->clickCommand->execute(Value(model->praiseRequest()));
    std::weak_ptr<DiscussViewController> weak = weakSelf();
    // The button is held strongly while the screen is held weakly, so it can be enabled again even
    // after the screen has gone.
    disposeBag.add(answer.subscribeNext([weak, toggle, button](const Value& reply) {
        auto self = weak.lock();
        button->setEnabled(true);
        if (!self) return;
        button->setIsSelect(self->viewModel()->applyToggleAnswer(toggle, reply));
    }));
}

void DiscussViewController::viewWillAppear(bool animated) {
    KAVOViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(true);
    keyboardObservers_.observe(weakSelf());
}

void DiscussViewController::viewWillDisappear(bool animated) {
    KAVOViewController::viewWillDisappear(animated);
    // Undoes the setting made in viewWillAppear, so the next screen does not inherit a translucent
    // bar.
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
}

// Opens the input bar for a reply or a plain comment. The prompt is used only with a parent id
// that is not empty, and parentId is overwritten either way: "42" shows the prompt and stores 42,
// while no id clears both, so an old target cannot slip into a new comment.
void DiscussViewController::_popCommentTextView(const std::string& prompt,
                                                const std::optional<std::string>& replyParentId) {
    commentTextView->setHidden(false);
    bool reply = replyParentId && !replyParentId->empty();
    commentTextView->setReplyPrompt(reply ? std::optional(prompt) : std::nullopt);
    parentId = reply ? replyParentId : std::nullopt;
    commentTextView->textField->becomeFirstResponder();
}

// Neither the text nor parentId is cleared, so a draft outlives a drag or a tap on the list.
void DiscussViewController::_hideCommentTextView() {
    commentTextView->setHidden(true);
    commentTextView->textField->resignFirstResponder();
}

void DiscussViewController::_clearCommentTextView() {
    commentTextView->textField->setText("");
}

void DiscussViewController::commentTableViewTouchInSide() {
    _hideCommentTextView();
}

void DiscussViewController::scrollViewWillBeginDragging(UIScrollView&) {
    _hideCommentTextView();
}

// The keyboard's return key posts like the send button, without the log line.
bool DiscussViewController::textFieldShouldReturn(UITextField&) {
    post(false);
    return true;
}

// A comment that answers nobody goes out with the parent id "0". The bar is cleared and hidden
// only in the callback, so the typed text is still there until postFromCommentBar calls it.
void DiscussViewController::post(bool fromSendButton) {
    if (fromSendButton) logLine("点击确定按钮");
    Value input = Value::Dictionary{{"commentValue", commentTextView->textField->text()},
                                    {"parentId", parentId && !parentId->empty() ? *parentId : "0"}};
    auto weak = weakSelf();
    postFromCommentBar(*viewModel()->sendCommentCommand, input, disposeBag, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->_clearCommentTextView();
        self->_hideCommentTextView();
    });
}

void DiscussViewController::keyboardShow(const Notification& notification) {
    raiseCommentBar(commentTextView, notification);
    logLine("animateRansform : " + std::to_string(keyboardHeight(notification)));
}

// Also covers a keyboard that was closed by something other than this screen, so the input bar
// does not stay open without one. The bar is brought down before it is hidden, and textChange then
// lets it adjust to the text it still holds.
void DiscussViewController::keyboardHide(const Notification& notification) {
    lowerCommentBar(commentTextView, notification);
    _hideCommentTextView();
    commentTextView->textChange();
}

// Gives null when the item is not a Comment. The cell and height methods both rely on that check.
std::shared_ptr<Comment> DiscussViewController::commentAt(const NSIndexPath& indexPath) const {
    return itemAt(viewModel()->dataSource.get(), indexPath).objectAs<Comment>();
}

// Counts the first section and ignores later ones: sections of 3 and 2 items give 3. No data, or
// no sections, gives 0.
int DiscussViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    const auto& sections = viewModel()->dataSource.get();
    return sections && !sections->empty() ? static_cast<int>(sections->front().size()) : 0;
}

std::shared_ptr<UITableViewCell> DiscussViewController::tableViewCellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
    // The cast holds because viewDidLoad registered this cell class under the same identifier.
    auto cell = std::static_pointer_cast<MovieDetailTableViewCell>(
        table.dequeueReusableCellWithIdentifier(MovieDetailTableViewCell::kReuseIdentifier, indexPath));
    if (auto comment = commentAt(indexPath))
        cell->setCommentAll(comment, UIImage::imageNamed(kDefaultPortrait));
    return cell;
}

// A row without a comment gets height 0, which also keeps the unfilled cell made for it out of
// sight.
CGFloat DiscussViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto comment = commentAt(indexPath);
    return comment ? MovieDetailTableViewCell::heightForComment(*comment) : 0;
}

CGFloat DiscussViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    return 0;
}

// The table's own zero inset is repeated on the cell so that the separators run the full width.
void DiscussViewController::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell,
                                                     const NSIndexPath&) {
    cell.setSeparatorInset(UIEdgeInsetsZero);
}
