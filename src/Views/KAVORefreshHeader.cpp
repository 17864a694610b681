/*
 * The pull-to-refresh header of a list: an animated picture and a text for the state. prepare
 * creates both views, and must have run before placeSubviews and setState use them. Unlike the
 * footer's, the layout doesn't depend on the state, so setState changes just the text.
 */
#include "Views/KAVORefreshHeader.h"

#include "Views/BundleGif.h"

namespace {

constexpr CGFloat kRefreshHeaderHeight = 64;

}  // namespace

std::shared_ptr<KAVORefreshHeader> KAVORefreshHeader::headerWithRefreshingBlock(RefreshingBlock block) {
    return create<KAVORefreshHeader>(std::move(block));
}

void KAVORefreshHeader::prepare() {
    RefreshHeader::prepare();
    CGRect f = frame();
    setFrame(CGRectMake(f.origin.x, f.origin.y, f.size.width, kRefreshHeaderHeight));
    imgView = std::make_shared<GifView>(CGRectZero, bundleGifData("loading_w"));
    addSubview(imgView);
    stateLabel = std::make_shared<UILabel>();
    stateLabel->setTextColor(UIColor::grayColor());
    stateLabel->setFont(UIFont::systemFontOfSize(13));
    addSubview(stateLabel);
}

void KAVORefreshHeader::placeSubviews() {
    RefreshHeader::placeSubviews();
    CGSize size = bounds().size;
    imgView->setFrame(CGRectMake(0, 0, 31, 10));
    imgView->setCenter({size.width * 0.5 - 40, size.height * 0.5 + 5});
    // At width 320 the picture ends at x 135.5 and the text starts at 145.5. Both are centred on y
    // 37, five points below the header's middle.
    stateLabel->setFrame(CGRectMake(CGRectGetMaxX(imgView->frame()) + 10, 22, 150, 30));
}

void KAVORefreshHeader::setState(RefreshState state) {
    // Setting the current state again does nothing.
    if (state == this->state()) return;
    RefreshHeader::setState(state);
    switch (state) {
        case RefreshState::Idle:
            stateLabel->setText("下拉刷新");
            break;
        case RefreshState::Pulling:
            stateLabel->setText("松开即可刷新");
            break;
        case RefreshState::Refreshing:
            stateLabel->setText("加载中");
            break;
        case RefreshState::WillRefresh:
        case RefreshState::NoMoreData:
            // These two states leave the last text standing.
            break;
    }
}
