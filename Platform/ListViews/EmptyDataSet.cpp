/*
 * Lays a placeholder over a table that has no rows. attach() adds it hidden, and each reload
 * counts the rows, asks the delegate whether to show it, then asks the source for its content and
 * places the title first and the image above it. Nothing here watches the table, so a reload has
 * to follow each change of its rows. Reloading also switches the table's scrolling on or off.
 */
#include "Platform/ListViews/EmptyDataSet.h"

#include <algorithm>

namespace {

constexpr CGFloat kTitleHeight = 40;
constexpr CGFloat kImageToTitle = 11;

}  // namespace

std::shared_ptr<EmptyDataSetView> EmptyDataSetView::attach(const std::shared_ptr<UITableView>& tableView,
                                                           std::weak_ptr<EmptyDataSetSource> source,
                                                           std::weak_ptr<EmptyDataSetDelegate> delegate) {
    auto view = std::make_shared<EmptyDataSetView>();
    view->source_ = std::move(source);
    view->delegate_ = std::move(delegate);
    // Hidden until the first reload has found the table empty.
    view->setHidden(true);
    tableView->addSubview(view);
    return view;
}

std::shared_ptr<EmptyDataSetView> EmptyDataSetView::emptyDataSetView(const UITableView& tableView) {
    // Found by its type among the subviews, so the table needs no field for it; with several
    // attached, the first one answers.
    for (const auto& subview : tableView.subviews()) {
        if (auto view = std::dynamic_pointer_cast<EmptyDataSetView>(subview)) return view;
    }
    return nullptr;
}

void EmptyDataSetView::reloadEmptyDataSet(UITableView& tableView) {
    if (auto view = emptyDataSetView(tableView)) view->reload(tableView);
}

EmptyDataSetView::EmptyDataSetView()
    : imageView_(std::make_shared<UIImageView>()), titleLabel_(std::make_shared<UILabel>()) {
    imageView_->setHidden(true);
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    // Zero means no limit on lines, which lets a long title wrap.
    titleLabel_->setNumberOfLines(0);
    addSubview(imageView_);
    addSubview(titleLabel_);
}

void EmptyDataSetView::reload(UITableView& tableView) {
    // Rows are summed over the sections, so a table with three empty sections still counts as
    // empty.
    int rows = 0;
    for (int section = 0; section < tableView.numberOfSections(); ++section) {
        rows += tableView.numberOfRowsInSection(section);
    }
    auto source = source_.lock();
    auto delegate = delegate_.lock();
    // A delegate that is absent or already gone counts as agreeing; with rows present it is not
    // asked.
    bool display = rows == 0 && (!delegate || delegate->emptyDataSetShouldDisplay(tableView));
    setHidden(!display);
    if (!display) {
        // An earlier empty reload may have stopped scrolling, so it is turned on again once there
        // are rows.
        tableView.setScrollEnabled(true);
        return;
    }
    // Answers in place of a source that is absent or gone; declared here so that it outlives the
    // reference to it.
    EmptyDataSetSource defaults;
    EmptyDataSetSource& asked = source ? *source : defaults;
    tableView.setScrollEnabled(!delegate || delegate->emptyDataSetShouldAllowScroll(tableView));
    CGRect bounds = tableView.bounds();
    setFrame(CGRectMake(0, 0, bounds.size.width, bounds.size.height));
    setBackgroundColor(asked.backgroundColorForEmptyDataSet(tableView));
    titleLabel_->setText(asked.titleForEmptyDataSet(tableView));
    // Text and font are both set before the title is measured, since its height depends on them.
    if (auto font = asked.titleFontForEmptyDataSet(tableView)) titleLabel_->setFont(*font);
    // A title of several lines grows around the middle rather than losing its last line.
    CGFloat titleHeight =
        std::max(kTitleHeight, titleLabel_->sizeThatFits(CGSizeMake(bounds.size.width, 0)).height);
    // In a list 400 high a one-line title of 40 starts at 200 - 20 = 180; an offset of 10 moves it
    // to 190.
    CGFloat titleTop = bounds.size.height / 2 - titleHeight / 2 + asked.verticalOffsetForEmptyDataSet(tableView);
    titleLabel_->setFrame(CGRectMake(0, titleTop, bounds.size.width, titleHeight));
    auto image = asked.imageForEmptyDataSet(tableView);
    imageView_->setImage(image);
    imageView_->setHidden(!image);
    // The title is already in place and stands alone when there is no image.
    if (!image) return;
    CGSize size = image->size();
    // The image hangs from the title's top: with the title at 180 and an image 50 high it starts
    // at 180 - 11 - 50 = 119, so the offset moves both together.
    imageView_->setFrame(CGRectMake((bounds.size.width - size.width) / 2, titleTop - kImageToTitle - size.height,
                                    size.width, size.height));
}
