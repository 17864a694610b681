/*
 * The load-more footer of a list: a spinner and a text that follow the refresh state. prepare
 * builds both views, and must have run before placeSubviews and setState, which use them
 * unchecked. A change of state sets the text and the spinner's visibility, then lays the two out
 * again, because the text's place depends on the state.
 */
#include "Views/KAVORefreshFooter.h"

#include "Views/BundleGif.h"

namespace {

constexpr CGFloat kRefreshFooterHeight = 64;

}  // namespace

std::shared_ptr<KAVORefreshFooter> KAVORefreshFooter::footerWithRefreshingBlock(RefreshingBlock block) {
    return create<KAVORefreshFooter>(std::move(block));
}

void KAVORefreshFooter::prepare() {
    RefreshAutoFooter::prepare();
    automaticallyRefresh = false;
    CGRect f = frame();
    // Only the height is changed; position and width stay as they were.
    setFrame(CGRectMake(f.origin.x, f.origin.y, f.size.width, kRefreshFooterHeight));
    imgView = std::make_shared<GifView>(CGRectZero, bundleGifData("009"));
    imgView->setHidden(true);
    addSubview(imgView);
    stateLabel = std::make_shared<UILabel>();
    stateLabel->setTextColor(UIColor::grayColor());
    stateLabel->setFont(UIFont::systemFontOfSize(13));
    addSubview(stateLabel);
}

void KAVORefreshFooter::placeSubviews() {
    RefreshAutoFooter::placeSubviews();
    CGSize size = bounds().size;
    imgView->setFrame(CGRectMake(0, 0, 28, 28));
    imgView->setCenter({size.width * 0.5 - 28, size.height * 0.5});
    // At width 320 the spinner spans x 118 to 146 and the text starts at 156. Its y of 22 and
    // height of 20 centre it on the 64-point footer.
    stateLabel->setFrame(CGRectMake(CGRectGetMaxX(imgView->frame()) + 10, 22, 150, 20));
    // While loading the text stands beside the spinner; otherwise alone, centred right of the middle.
    if (state() != RefreshState::Refreshing)
        stateLabel->setCenter({size.width * 0.5 + 40, size.height * 0.5});
}

void KAVORefreshFooter::setState(RefreshState state) {
    if (state == this->state()) return;
    // The base call comes first, as placeSubviews below reads the state back through state().
    RefreshAutoFooter::setState(state);
    switch (state) {
        case RefreshState::Idle:
        case RefreshState::Pulling:
            stateLabel->setText("上拉加载更多");
            imgView->setHidden(true);
            break;
        case RefreshState::Refreshing:
            stateLabel->setText("加载中");
            imgView->setHidden(false);
            break;
        case RefreshState::NoMoreData:
            stateLabel->setText("没有更多内容");
            imgView->setHidden(true);
            break;
        case RefreshState::WillRefresh:
            // Keeps the text, spinner and layout of the state before.
            return;
    }
    placeSubviews();
}
