/*
 * Turns the scroll offset into header states: idle becomes pulling during a far enough drag, and
 * pulling becomes refreshing after the finger lifts. Refreshing adds the header's height to the
 * top inset, and going idle again takes off that same amount, kept in `heldInset_`.
 */
#include "Platform/PullToRefresh/RefreshHeader.h"

namespace {

constexpr CGFloat kHeaderHeight = 54;

}  // namespace

void RefreshHeader::prepare() {
    RefreshComponent::prepare();
    CGRect f = frame();
    setFrame(CGRectMake(f.origin.x, f.origin.y, f.size.width, kHeaderHeight));
}

void RefreshHeader::placeSubviews() {
    RefreshComponent::placeSubviews();
    CGRect f = frame();
    // A negative y of its own height puts the header's lower edge at the content's top, 0.
    setFrame(CGRectMake(f.origin.x, -f.size.height, f.size.width, f.size.height));
}

void RefreshHeader::scrollViewContentOffsetDidChange() {
    RefreshComponent::scrollViewContentOffsetDidChange();
    auto sv = scrollView();
    // While refreshing, the inset includes the held height and must not be recorded as the
    // original.
    if (!sv || state() == RefreshState::Refreshing) return;
    scrollViewOriginalInset = sv->contentInset();
    CGFloat offsetY = sv->contentOffset().y;
    CGFloat happenOffsetY = -scrollViewOriginalInset.top;
    if (offsetY > happenOffsetY) return;
    // With a top inset of 64 the header starts to show at -64 and is fully out at -118. A drag to
    // -120 means pulling; moving back to -118 means idle again.
    CGFloat pullingOffsetY = happenOffsetY - frame().size.height;
    if (sv->isDragging()) {
        if (state() == RefreshState::Idle && offsetY < pullingOffsetY) {
            setState(RefreshState::Pulling);
        } else if (state() == RefreshState::Pulling && offsetY >= pullingOffsetY) {
            setState(RefreshState::Idle);
        }
    } else if (state() == RefreshState::Pulling) {
        beginRefreshing();
    }
}

void RefreshHeader::setState(RefreshState state) {
    // Read before the base call overwrites it; the inset is given back only when coming from
    // refreshing.
    RefreshState old = this->state();
    if (state == old) return;
    RefreshComponent::setState(state);
    auto sv = scrollView();
    // Without a scroll view there is no inset to hold, but the block still runs.
    if (!sv) {
        if (state == RefreshState::Refreshing) executeRefreshingCallback();
        return;
    }
    // Only the header's own share of the inset comes and goes, so what the bars or the screen
    // give meanwhile stays.
    if (state == RefreshState::Idle && old == RefreshState::Refreshing) {
        UIEdgeInsets inset = sv->contentInset();
        // If the inset grew from 118 to 138 during the refresh, taking off 54 leaves 84.
        inset.top -= heldInset_;
        heldInset_ = 0;
        sv->setContentInset(inset);
        // The content settles back to the top the header no longer holds.
        if (sv->contentOffset().y < sv->minimumContentOffset().y) {
            sv->setContentOffset({sv->contentOffset().x, sv->minimumContentOffset().y});
        }
    } else if (state == RefreshState::Refreshing) {
        UIEdgeInsets inset = sv->contentInset();
        heldInset_ = frame().size.height;
        inset.top += heldInset_;
        sv->setContentInset(inset);
        // The inset already includes the header, so this offset brings it fully into view: 64 + 54
        // gives -118.
        sv->setContentOffset({sv->contentOffset().x, -inset.top});
        executeRefreshingCallback();
    }
}
