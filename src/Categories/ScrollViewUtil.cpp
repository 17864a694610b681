/*
 * Adds the bars to the current inset side by side, so calling it twice adds them twice.
 */
#include "Categories/ScrollViewUtil.h"

void addBarInsets(UIScrollView& scrollView, UIEdgeInsets bars) {
    UIEdgeInsets inset = scrollView.contentInset();
    inset.top += bars.top;
    inset.left += bars.left;
    inset.bottom += bars.bottom;
    inset.right += bars.right;
    scrollView.setContentInset(inset);
}
