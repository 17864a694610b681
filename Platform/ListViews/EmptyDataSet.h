#pragma once

#include <memory>
#include <string>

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

// The view a table shows in place of rows while it has none: a title from its source, shown when
// the table has no rows and its delegate agrees. It asks again only when reloaded.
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

    const UILabelPtr& titleLabel() const { return titleLabel_; }
    void reload(UITableView& tableView);

    std::string className() const override { return "DZNEmptyDataSetView"; }

private:
    std::weak_ptr<EmptyDataSetSource> source_;
    std::weak_ptr<EmptyDataSetDelegate> delegate_;
    UILabelPtr titleLabel_;
};
