#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"

// What the empty-list view asks of its source and delegate; every answer has a default.
class EmptyDataSetSource {
public:
    virtual ~EmptyDataSetSource() = default;
    virtual std::string titleForEmptyDataSet(UIScrollView& scrollView) {
        (void)scrollView;
        return {};
    }
    // Shown above the title; none by default.
    virtual UIImagePtr imageForEmptyDataSet(UIScrollView& scrollView) {
        (void)scrollView;
        return nullptr;
    }
    // The title's font; the label's own by default.
    virtual std::optional<UIFont> titleFontForEmptyDataSet(UIScrollView& scrollView) {
        (void)scrollView;
        return std::nullopt;
    }
    virtual UIColor backgroundColorForEmptyDataSet(UIScrollView& scrollView) {
        (void)scrollView;
        return UIColor::clearColor();
    }
    // Points the image and title move down from the middle of the list (up when negative).
    virtual CGFloat verticalOffsetForEmptyDataSet(UIScrollView& scrollView) {
        (void)scrollView;
        return 0;
    }
};

class EmptyDataSetDelegate {
public:
    virtual ~EmptyDataSetDelegate() = default;
    virtual bool emptyDataSetShouldDisplay(UIScrollView& scrollView) {
        (void)scrollView;
        return true;
    }
    virtual bool emptyDataSetShouldAllowScroll(UIScrollView& scrollView) {
        (void)scrollView;
        return false;
    }
};

// The view a table shows in place of rows while it has none: an image, a title, their font, the
// background and how far from the middle they sit, all from its source, shown when the table has
// no rows and its delegate agrees. It asks again only when reloaded.
//
//   EmptyDataSetView::attach(tableView, screen, screen);
//   EmptyDataSetView::reloadEmptyDataSet(*tableView);
class EmptyDataSetView : public UIView {
public:
    // Source and delegate are held weakly; the view lives as the table's subview.
    static std::shared_ptr<EmptyDataSetView> attach(const std::shared_ptr<UITableView>& tableView,
                                                    std::weak_ptr<EmptyDataSetSource> source,
                                                    std::weak_ptr<EmptyDataSetDelegate> delegate);
    // The one attached to the table, or none.
    static std::shared_ptr<EmptyDataSetView> emptyDataSetView(const UITableView& tableView);
    // Asks the attached view, if any, to ask its source and delegate again.
    static void reloadEmptyDataSet(UITableView& tableView);

    EmptyDataSetView();

    const UIImageViewPtr& imageView() const { return imageView_; }
    const UILabelPtr& titleLabel() const { return titleLabel_; }
    void reload(UITableView& tableView);

    std::string className() const override { return "DZNEmptyDataSetView"; }

private:
    std::weak_ptr<EmptyDataSetSource> source_;
    std::weak_ptr<EmptyDataSetDelegate> delegate_;
    UIImageViewPtr imageView_;
    UILabelPtr titleLabel_;
};
