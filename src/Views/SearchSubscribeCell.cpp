/*
 * Shows one channel of the search results and toggles following it. Setting the channel fills the
 * views and also primes the row's own request model, so a tap just has to execute it. When the
 * answer comes, the shared channel object is updated first, and the visible rows are then matched
 * against it, since the row that was tapped may show another channel by that time.
 */
#include "Views/SearchSubscribeCell.h"

#include "Platform/Foundation/NSRange.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UITableView.h"
#include "Views/ChannelBadge.h"
#include "Views/ViewAncestor.h"

SearchSubscribeCell::SearchSubscribeCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    initTableViewCell();
}

void SearchSubscribeCell::initTableViewCell() {
    setUserInteractionEnabled(true);
    auto content = contentView();
    ChannelBadge badge = ChannelBadge::addTo(*content);
    rectangleImageView = badge.image;
    signLabel = badge.sign;
    titleLabel = std::make_shared<ColoredSpanLabel>(CGRectMake(60, 24, 180, 29));
    titleLabel->setFont(UIFont::systemFontOfSize(18));
    titleLabel->setTextColor(UIColor::blackColor());
    titleLabel->setBackgroundColor(UIColor::clearColor());
    content->addSubview(titleLabel);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    attentionButton = UIButton::buttonWithType(UIButtonType::Custom);
    // Leaves 10 points at the right edge: on a 320-point screen the button spans x 219 to 310.
    attentionButton->setFrame(CGRectMake(width - 101, 22.5, 91, 33));
    // The button lives inside the row, so the row outlives every tap on it.
    attentionButton->addTarget(
        nullptr, [this](const std::shared_ptr<UIControl>&) { attentionAction(); },
        UIControlEventTouchUpInside);
    content->addSubview(attentionButton);
    // Sits on the last point of the 72-point row and starts at the title's left edge.
    auto separator = std::make_shared<UIView>(CGRectMake(60, 71, width - 60, 1));
    separator->setBackgroundColor(UIColor::colorWithWhite(0.9, 1));
    content->addSubview(separator);
    attentionViewModel = create<AttentionViewModel>(nullptr);
}

void SearchSubscribeCell::setSearchSubscribeModel(const std::shared_ptr<SearchSubscribeModel>& channel) {
    searchSubscribeModel = channel;
    // Wraps the two views kept from construction, so refilling a reused row adds no new subviews.
    ChannelBadge{rectangleImageView, signLabel}.show(channel->keyColor, channel->keyWord);
    std::string name = channel->name.value_or("");
    // The red span is worked out at this moment from the current keyword, so searchViewModel has
    // to be set before the channel; a later keyword does not recolour the row.
    titleLabel->setText(name, searchName(name));
    bool following = channel->hasSubscribed.value_or(0) != 0;
    showFollowing(following);
    attentionViewModel->requestModel->subscribeID = channel->code;
    // Carries the state before the tap: 1 while followed, 0 while not. It must stay in step with
    // hasSubscribed, or the next tap sends a stale state.
    attentionViewModel->requestModel->attentionNum = following ? 1 : 0;
}

std::vector<ColoredSpan> SearchSubscribeCell::searchName(const std::string& name) const {
    auto search = searchViewModel.lock();
    std::string keyword = search ? search->keyWord : "";
    // An empty keyword is ruled out first because find would match it at position 0. The match is
    // case-sensitive.
    size_t found = keyword.empty() ? std::string::npos : name.find(keyword);
    if (found == std::string::npos) return {};
    // find counts UTF-8 bytes, while the range counts UTF-16 units. For the name "英语abc" and the
    // keyword "abc", the byte offset is 6 but the range is location 2, length 3.
    NSRange range{utf16Length(std::string_view(name).substr(0, found)), utf16Length(keyword)};
    return {ColoredSpan{range, UIColor::redColor()}};
}

void SearchSubscribeCell::showFollowing(bool following) {
    attentionButton->setImage(UIImage::imageNamed(following ? "concerned" : "add_concern"),
                              UIControlStateNormal);
}

// Only result code 1 is a change the service has taken. The list may let go of the row before the
// service answers: the request keeps the row's view model until then, and the change shows in
// whichever row of the list shows the channel by then.
void SearchSubscribeCell::attentionAction() {
    // Keeps hold of the tapped channel, since searchSubscribeModel may be replaced by reuse before
    // the answer arrives.
    auto channel = searchSubscribeModel;
    if (!channel) return;
    attentionButton->setEnabled(false);
    auto self = std::static_pointer_cast<SearchSubscribeCell>(shared_from_this());
    std::weak_ptr<SearchSubscribeCell> weak = self;
    // Looked up now, while the row is still inside its list; held weakly so that the request does
    // not keep the list alive.
    std::weak_ptr<UITableView> list = ancestorOfType<UITableView>(self);
    auto viewModel = attentionViewModel;
    viewModel->attentionCommand->execute(viewModel->requestModel)
        .subscribe({.next =
                        [viewModel, list, channel](const Value& resultCode) {
                            if (resultCode.integer() != 1) return;
                            // Flips the stored flag, with a missing value counting as not
                            // followed: null or 0 becomes 1, anything else becomes 0.
                            channel->hasSubscribed = channel->hasSubscribed.value_or(0) != 0 ? 0 : 1;
                            auto table = list.lock();
                            if (!table) return;
                            for (const auto& cell : table->visibleCells()) {
                                auto row = std::dynamic_pointer_cast<SearchSubscribeCell>(cell);
                                // Compares object identity, so a row reused for another channel is
                                // left alone. Rows off screen need no update here, as they read
                                // hasSubscribed when they are next filled.
                                if (!row || row->searchSubscribeModel != channel) continue;
                                row->showFollowing(*channel->hasSubscribed != 0);
                                row->attentionViewModel->requestModel->attentionNum =
                                    static_cast<int>(*channel->hasSubscribed);
                            }
                        },
                    .completed =
                        [weak] {
                            // Completion enables the button whatever the result code was,
                            // including when the handler above returned early.
                            if (auto self = weak.lock()) self->attentionButton->setEnabled(true);
                        }});
}
