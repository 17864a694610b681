/*
 * Shows a picture enlarged in the key window and takes it away again. showAvatar records where the
 * picture lies, puts a copy there on a transparent backdrop and animates both; a tap on the
 * backdrop calls hideImage, which runs the same way back. The two share only the recorded frame
 * and the image tag.
 */
#include "Views/AvatarBrowser.h"

#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

// Where the picture came from, in window coordinates; one for the process, as one viewer shows.
CGRect& oldFrame() {
    static CGRect frame = CGRectZero;
    return frame;
}

// The black page the enlarged picture lies on; a check of what a finger reaches tells it by its
// class.
class AvatarBackdrop : public UIView {
public:
    using UIView::UIView;
    std::string className() const override { return "AvatarBrowser"; }
};

}  // namespace

void AvatarBrowser::showAvatar(const UIImageViewPtr& avatarImageView) {
    auto window = UIApplication::sharedApplication().keyWindow();
    auto image = avatarImageView ? avatarImageView->image() : nullptr;
    if (!window || !image) return;
    CGRect screen = UIScreen::mainScreen().bounds();
    auto backgroundView = std::make_shared<AvatarBackdrop>(screen);
    backgroundView->setBackgroundColor(UIColor::blackColor());
    backgroundView->setAlpha(0);
    // The backdrop starts at the window's origin, so a frame in window coordinates also fits the
    // copy inside the backdrop.
    oldFrame() = avatarImageView->convertRectToView(avatarImageView->bounds(), window.get());
    auto imageView = std::make_shared<UIImageView>(oldFrame());
    imageView->setImage(image);
    imageView->setTag(kImageTag);
    backgroundView->addSubview(imageView);
    window->addSubview(backgroundView);
    backgroundView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(&AvatarBrowser::hideImage));

    CGSize size = image->size();
    // The picture fills the width and keeps its proportions: 200 × 100 on a 375-point screen
    // becomes 375 × 187.5. A width of 0 gives height 0 instead of a division by zero.
    CGFloat height = size.width > 0 ? size.height * screen.size.width / size.width : 0;
    UIView::animateWithDuration(kAnimationDuration, [imageView, backgroundView, screen, height] {
        imageView->setFrame(CGRectMake(0, (screen.size.height - height) / 2, screen.size.width, height));
        backgroundView->setAlpha(1);
    });
}

void AvatarBrowser::hideImage(const std::shared_ptr<UIGestureRecognizer>& tap) {
    auto backgroundView = tap ? tap->view() : nullptr;
    if (!backgroundView) return;
    auto imageView = backgroundView->viewWithTag(kImageTag);
    UIView::animateWithDuration(
        kAnimationDuration,
        [imageView, backgroundView] {
            if (imageView) imageView->setFrame(oldFrame());
            backgroundView->setAlpha(0);
        },
        [backgroundView](bool) { backgroundView->removeFromSuperview(); });
}
