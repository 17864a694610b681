/*
 * Dresses a slider in stretchable track pictures and a round thumb. The constructor tints the
 * remaining track, while awakeFromNib() gives it a picture and uses narrower side caps.
 */
#include "Views/CustomSlider.h"

#include "Platform/UIKit/UIColor.h"

CustomSlider::CustomSlider(CGRect frame) : UISlider(frame) {
    setMinimumTrackImage(
        UIImage::imageNamed("Acirclerectlv")->resizableImageWithCapInsets(UIEdgeInsetsMake(10, 60, 10, 60)),
        UIControlStateNormal);
    setMaximumTrackTintColor(UIColor::whiteColor());
    setThumbImages();
}

void CustomSlider::awakeFromNib() {
    // The caps keep their shape while the middle stretches, so the track's ends are not distorted.
    UIEdgeInsets insets = UIEdgeInsetsMake(10, 25, 10, 25);
    setMinimumTrackImage(UIImage::imageNamed("Acirclerectlv")->resizableImageWithCapInsets(insets),
                         UIControlStateNormal);
    setMaximumTrackImage(UIImage::imageNamed("Acirclerect")->resizableImageWithCapInsets(insets),
                         UIControlStateNormal);
    setThumbImages();
}

CGRect CustomSlider::trackRectForBounds(CGRect bounds) const {
    // Bounds 30 high give a track 20 high.
    return CGRectMake(0, 0, bounds.size.width, bounds.size.height - 10);
}

void CustomSlider::setThumbImages() {
    setThumbImage(UIImage::imageNamed("Acircle"), UIControlStateNormal);
    // The same picture as in the normal state, so the thumb does not change while it is held.
    setThumbImage(UIImage::imageNamed("Acircle"), UIControlStateHighlighted);
}
