/*
 * Splits the bottom strip into equal thirds: bounds of 300 by 480 put the buttons at y 436 and x
 * 0, 100 and 200.
 */
#include "Controllers/BaseClass/ItemActionBar.h"

namespace ItemActionBar {

void layOut(CGRect bounds, HorizontalImageButton& comment, HorizontalImageButton& collect,
            HorizontalImageButton& click) {
    CGFloat third = bounds.size.width / 3;
    CGFloat y = bounds.size.height - kHeight;
    comment.setFrame(CGRectMake(0, y, third, kHeight));
    collect.setFrame(CGRectMake(third, y, third, kHeight));
    click.setFrame(CGRectMake(2 * third, y, third, kHeight));
}

}  // namespace ItemActionBar
