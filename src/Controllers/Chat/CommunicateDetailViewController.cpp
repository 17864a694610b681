/*
 * Shows an item's comments in a paged table with an input bar fixed below it. Pulling down reloads
 * page 1 and the footer asks for the next page; both run the same command, whose running state
 * drives the loading indicator and ends the refresh views. Text from the bar is posted together
 * with parentId, which says what is being answered. Scrolling, tapping the table, a hiding
 * keyboard and the post's completion all go through one method that empties the bar and returns it
 * to answering the item. Keyboard notices are followed only between appearing and disappearing.
 */
#include "Controllers/Chat/CommunicateDetailViewController.h"

#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "Views/Chat/PortraitLookup.h"
#include "Views/CommentBarKeyboard.h"
#include "Views/CommentBarPosting.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
#include "Views/MovieDetailTableViewCell.h"

namespace {

constexpr CGFloat kTitleHeight = 40;

bool isFirstPage(const CommunicateDetailViewModel& model) {
    // A page index not yet set counts as page 1, so the very first request is treated as a first
    // page.
    return model.requestModel->pageIndex.value_or("1") == "1";
}

}  // namespace

CommunicateDetailViewController::CommunicateDetailViewController(
    std::shared_ptr<CommunicateDetailViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    // The request starts before the view exists; its progress is followed once bindViewModel has
    // subscribed.
    viewModel->requestDataCommand->execute();
}

std::weak_ptr<CommunicateDetailViewController> CommunicateDetailViewController::weakSelf() {
    return std::static_pointer_cast<CommunicateDetailViewController>(shared_from_this());
}

// The list over the input bar, which stays put while the list scrolls.
void CommunicateDetailViewController::loadView() {
    CGRect screen = UIScreen::mainScreen().bounds();
    auto container = std::make_shared<UIView>(screen);
    auto table = std::make_shared<UITableView>(
        CGRectMake(0, 0, screen.size.width, screen.size.height - kBarHeight), UITableViewStyle::Plain);
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The table is set through the table controller first and the container through the base
    // controller afterwards, so that tableView() gives the list while view() covers both list and
    // bar. The order matters, as the last call decides the controller's view.
    KAVOTableViewController::setView(table);
    container->addSubview(table);
    commentTextView = std::make_shared<CommentTextView>(
        CGRectMake(0, screen.size.height - kBarHeight, screen.size.width, kBarHeight));
    // The flexible top margin keeps the bar at the container's bottom when the height changes,
    // while the table takes up the difference.
    commentTextView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                         UIViewAutoresizingFlexibleTopMargin);
    container->addSubview(commentTextView);
    KAVOViewController::setView(container);
}

void CommunicateDetailViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<MovieDetailTableViewCell>(MovieDetailTableViewCell::kReuseIdentifier);
    // Inset by 15 points on both sides: a table 375 wide gives a label of 345.
    articleTitleLabel =
        std::make_shared<UILabel>(CGRectMake(15, 0, table->frame().size.width - 30, kTitleHeight));
    articleTitleLabel->setFont(UIFont::boldSystemFontOfSize(16));
    const auto& item = viewModel()->myCommentRecord;
    articleTitleLabel->setText(item ? item->resourceName : "");
    table->setTableHeaderView(articleTitleLabel);

    auto weak = weakSelf();
    // The weak pointer was just taken from this object, so lock() gives a live pointer here.
    commentTextView->textField->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(weak.lock()));
    commentTextView->sendButton->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto self = weak.lock()) self->post();
        },
        UIControlEventTouchUpInside);
    auto tap = std::make_shared<UITapGestureRecognizer>([weak](const auto&) {
        if (auto self = weak.lock()) self->commentTableViewTouchInSide();
    });
    tap->setNumberOfTapsRequired(1);
    // The recognizer only clears the input; without this, a recognized tap would cancel the touch
    // for the rows underneath.
    tap->setCancelsTouchesInView(false);
    table->addGestureRecognizer(tap);

    // The refresh blocks need only the view model, and hold it weakly so that the views storing
    // them do not keep it alive.
    std::weak_ptr<CommunicateDetailViewModel> weakModel = viewModel();
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        // Reset before the request, so a footer hidden at the end of the previous list can return
        // when the reload finishes.
        model->haveNoMoreDataTip.set(0);
        model->requestModel->pageIndex = "1";
        model->requestDataCommand->execute();
    }));
    setRefreshFooter(*table, KAVORefreshFooter::footerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        requestNextPage(*model->requestDataCommand, model->requestModel->pageIndex, Value());
    }));
}

void CommunicateDetailViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    auto weak = weakSelf();
    disposeBag.add(viewModel()->requestDataCommand->executing().subscribeNext([weak](bool running) {
        if (auto self = weak.lock()) self->requestStateChanged(running);
    }));
}

// Called with true when a request starts and false when it ends. The loading indicator is for page
// 1 only; later pages have the footer to show progress. The end of a request settles both header
// and footer, whichever of them started it.
void CommunicateDetailViewController::requestStateChanged(bool running) {
    auto model = viewModel();
    bool firstPage = isFirstPage(*model);
    if (running) {
        if (firstPage) KAVOHudUtils::shareInstance().toggleLoadingInView(view());
        return;
    }
    if (firstPage) KAVOHudUtils::shareInstance().hideLoadingInView(view());
    auto table = tableView();
    if (auto footer = refreshFooter(*table)) {
        // A tip of exactly 1 hides the footer; other values show it again.
        footer->setHidden(model->haveNoMoreDataTip.get() == 1);
        footer->endRefreshing();
    }
    if (auto header = refreshHeader(*table)) header->endRefreshing();
}

void CommunicateDetailViewController::viewWillAppear(bool animated) {
    KAVOTableViewController::viewWillAppear(animated);
    // Paired with the stop in viewWillDisappear, so keyboards raised on other screens do not move
    // this bar.
    keyboardObservers_.observe(weakSelf());
}

void CommunicateDetailViewController::viewWillDisappear(bool animated) {
    KAVOTableViewController::viewWillDisappear(animated);
    keyboardObservers_.stop();
}

// Opens the keyboard for a reply or for a plain comment. A non-empty parent id makes it a reply,
// showing the prompt and storing the id; null or empty drops both, and post() then sends "0".
void CommunicateDetailViewController::_popCommentTextView(const std::string& prompt,
                                                          const std::optional<std::string>& replyParentId) {
    commentTextView->textField->becomeFirstResponder();
    bool reply = replyParentId && !replyParentId->empty();
    commentTextView->setReplyPrompt(reply ? std::optional(prompt) : std::nullopt);
    parentId = reply ? replyParentId : std::nullopt;
}

// Resets text, prompt and parent together. Leaving the parent behind would attach the next comment
// to the one answered before.
void CommunicateDetailViewController::_clearCommentTextView() {
    parentId = "0";
    commentTextView->setReplyPrompt(std::nullopt);
    commentTextView->textField->setText("");
}

void CommunicateDetailViewController::_hideCommentTextView() {
    _clearCommentTextView();
    commentTextView->textField->resignFirstResponder();
}

void CommunicateDetailViewController::commentTableViewTouchInSide() {
    _hideCommentTextView();
}

void CommunicateDetailViewController::scrollViewWillBeginDragging(UIScrollView&) {
    _hideCommentTextView();
}

bool CommunicateDetailViewController::textFieldShouldReturn(UITextField&) {
    post();
    return true;
}

void CommunicateDetailViewController::post() {
    auto model = viewModel();
    // Text and parent are copied into the model before the command runs. A missing or empty parent
    // becomes "0", the same value the clearing method stores.
    model->addCommentModel->comment = commentTextView->textField->text();
    model->addCommentModel->parentId = parentId && !parentId->empty() ? *parentId : "0";
    auto weak = weakSelf();
    // The bar is emptied from the completion callback and not right here, so the text stays in the
    // field until then.
    postFromCommentBar(*model->sendCommentCommand, Value(), disposeBag, [weak] {
        if (auto self = weak.lock()) self->_hideCommentTextView();
    });
}

void CommunicateDetailViewController::keyboardShow(const Notification& notification) {
    raiseCommentBar(commentTextView, notification);
}

// A keyboard that goes always leaves an empty input that answers the item.
void CommunicateDetailViewController::keyboardHide(const Notification& notification) {
    auto weak = weakSelf();
    lowerCommentBar(commentTextView, notification, [weak] {
        // Runs as the bar's lowering callback, so a reply begun and then abandoned by closing the
        // keyboard does not keep its parent.
        if (auto self = weak.lock()) self->_hideCommentTextView();
    });
    commentTextView->textChange();
}

std::shared_ptr<UITableViewCell> CommunicateDetailViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    // Uses the identifier registered in viewDidLoad, whatever the caller passes.
    return tableView.dequeueReusableCellWithIdentifier(MovieDetailTableViewCell::kReuseIdentifier, indexPath);
}

void CommunicateDetailViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                                    const Value& object) {
    auto* row = dynamic_cast<MovieDetailTableViewCell*>(&cell);
    auto comment = object.objectAs<Comment>();
    if (!row || !comment) return;
    row->showComment(comment);
    // The portrait is looked up by user id separately from the comment's own content; a comment
    // without a user id passes an empty one.
    showPortraitOfUser(row->headImageView, comment->userId.value_or(""), PortraitCaching::Read);
}

CGFloat CommunicateDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                          const NSIndexPath& indexPath) {
    auto comment = itemAt(viewModel()->dataSource.get(), indexPath).objectAs<Comment>();
    // The height is computed from the comment itself, so rows differ in height; an index path
    // without a comment takes no room.
    return comment ? MovieDetailTableViewCell::heightForComment(*comment) : 0;
}
