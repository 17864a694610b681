/*
 * Builds the overlay and turns its three inputs (search key, cancel button, stray touches) into
 * either search or cancelAction. Both put the keyboard away and hide the view before calling the
 * owner's block, and neither removes it from its superview, so toggleOver can show the same
 * instance again.
 */
#include "Views/SearchView.h"

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/ViewAncestor.h"

namespace {

constexpr CGFloat kSearchBarHeight = 64;
constexpr CGFloat kFieldTop = 20;
constexpr CGFloat kSearchFieldHeight = 38;

}  // namespace

// The overlay answers its search bar; it owns this delegate.
class SearchView::BarDelegate : public UISearchBarDelegate {
public:
    explicit BarDelegate(SearchView* overlay) : overlay_(overlay) {}

    bool searchBarShouldBeginEditing(UISearchBar&) override { return true; }
    void searchBarSearchButtonClicked(UISearchBar&) override { overlay_->search(); }

private:
    // A plain pointer, since a shared one would make the overlay and its delegate keep each other
    // alive.
    SearchView* overlay_;
};

SearchView::SearchView(CGRect frame) : UIView(frame), barDelegate_(std::make_shared<BarDelegate>(this)) {
    initViews();
}

void SearchView::initViews() {
    CGFloat w = bounds().size.width;
    CGFloat h = bounds().size.height;
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));

    auto bar = std::make_shared<UIView>(CGRectMake(0, 0, w, kSearchBarHeight));
    bar->setBackgroundColor(UIColor::colorWithRGB255(224, 226, 231));
    addSubview(bar);

    // The 58 points left over hold the margins and the cancel button: at a width of 320 the field
    // spans x 9 to 271 and the button 276 to 314.
    searchBar = std::make_shared<UISearchBar>(CGRectMake(9, kFieldTop, w - 58, kSearchFieldHeight));
    searchBar->setImage(UIImage::imageNamed("sousuo"), UISearchBarIcon::Search, UIControlStateNormal);
    searchBar->setPlaceholder("搜索");
    searchBar->layer().borderWidth = 1;
    searchBar->layer().cornerRadius = 3;
    searchBar->setClipsToBounds(true);
    searchBar->layer().borderColor = UIColor::colorWithRGB255(215, 215, 220);
    searchBar->setBarTintColor(UIColor::whiteColor());
    searchBar->inputTraits().setReturnKeyType(UIReturnKeyType::Search);
    searchBar->setDelegate(barDelegate_);
    bar->addSubview(searchBar);

    auto cancel = UIButton::buttonWithType(UIButtonType::Custom);
    cancel->setFrame(
        CGRectMake(CGRectGetMaxX(searchBar->frame()) + 5, kFieldTop, kSearchFieldHeight, kSearchFieldHeight));
    cancel->setTitle("取消", UIControlStateNormal);
    cancel->setTitleColor(UIColor::colorWithRGB255(44, 176, 147), UIControlStateNormal);
    // The handler captures nothing and finds the overlay by walking up from the button, so it
    // creates no ownership cycle.
    cancel->addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            if (auto overlay = ancestorOfType<SearchView>(sender)) overlay->cancelAction();
        },
        UIControlEventTouchUpInside);
    bar->addSubview(cancel);

    // Stacks on the overlay's own half-black background, so the screen below the bar is darkened
    // by 75% (0.5 + 0.5 * 0.5).
    auto shade = std::make_shared<UIView>(CGRectMake(0, kSearchBarHeight, w, h - 58));
    shade->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    addSubview(shade);
}

void SearchView::cancelAction() {
    searchBar->resignFirstResponder();
    setHidden(true);
    if (cancelBlock) cancelBlock();
}

void SearchView::search() {
    searchBar->resignFirstResponder();
    setHidden(true);
    // The field keeps its text when hidden, so it can still be read here.
    if (searchBlock) searchBlock(searchBar->text());
}

void SearchView::touchesBegan(const std::vector<UITouch>& touches) {
    // Touches on the search bar reach here too, on their way up; they are the bar's own.
    for (const UITouch& touch : touches) {
        // Climbs from the touched view to the root. One touch inside the search bar is enough to
        // ignore the whole set; a touch on the strip around the bar, or one whose view has gone,
        // does not match and leads to cancelling.
        for (auto view = touch.view.lock(); view; view = view->superview()) {
            if (view == searchBar) return;
        }
    }
    cancelAction();
}

void SearchView::toggleOver(UIViewController& screen, std::shared_ptr<SearchView>& overlay,
                            const UISearchBar& header, std::function<void(const std::string&)> onSearch,
                            std::function<void()> onCancel) {
    if (auto navigation = screen.navigationController()) navigation->setNavigationBarHidden(true);
    // The blocks are stored on first use only. Later calls with the same overlay ignore onSearch
    // and onCancel, so these must stay valid for as long as the overlay is kept.
    if (!overlay) {
        overlay = std::make_shared<SearchView>(UIScreen::mainScreen().bounds());
        overlay->setSearchBlock(std::move(onSearch));
        overlay->setCancelBlock(std::move(onCancel));
        screen.view()->addSubview(overlay);
        overlay->searchBar->becomeFirstResponder();
        // A new overlay is already visible; going on to the toggle below would hide it at once.
        return;
    }
    overlay->setHidden(!overlay->isHidden());
    overlay->searchBar->becomeFirstResponder();
    overlay->searchBar->setText(header.text());
}
