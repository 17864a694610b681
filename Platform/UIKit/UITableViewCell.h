#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

class UITableView;

enum class UITableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class UITableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton
};
enum class UITableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class UITableViewCellEditingStyle { None, Delete, Insert };

// One row of a table: a content view holding the standard text label, detail label and image
// view of its style (made when first asked for), an accessory, and the selected, highlighted and
// editing states. The table sets its frame and tells it its row; dequeueReusableCellWithIdentifier
// gives a cell made afresh, never one that showed another row. A swiped row's content slides
// left by the width of the delete button it uncovers. A cell describes itself as
// `row 3` (or `row 1.3` in a table of several sections) with its accessory and state; its
// content follows indented below.
class UITableViewCell : public UIView {
public:
    explicit UITableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                             std::string reuseIdentifier = "");

    UITableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    std::shared_ptr<UILabel> textLabel();
    // None in the default style, which has no detail.
    std::shared_ptr<UILabel> detailTextLabel();
    std::shared_ptr<UIImageView> imageView();

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<UIView> view);
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view) {
        selectedBackgroundView_ = std::move(view);
    }
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(UIEdgeInsets inset) { separatorInset_ = inset; }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);
    bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    // The button that commits a swiped row's deletion, while it shows.
    const std::shared_ptr<UIButton>& deleteConfirmationButton() const { return deleteButton_; }

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;
    std::shared_ptr<UIView> hitTest(CGPoint point) override;
    // A tap on the row selects it through its table.
    void touchesBegan(const std::vector<UITouch>& touches) override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return tableView_ != nullptr; }
    void touchesCancelled(const std::vector<UITouch>& touches) override;

    std::string className() const override { return "UITableViewCell"; }

private:
    friend class UITableView;
    void showDeleteConfirmation(const std::string& title, std::function<void()> commit);
    void hideDeleteConfirmation();
    CGFloat accessoryWidth() const;
    void applyHighlight();

    UITableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
    std::shared_ptr<UIView> accessoryView_;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Default;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> selectedBackgroundView_;
    UIEdgeInsets separatorInset_{0, 15, 0, 0};
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    std::shared_ptr<UIButton> deleteButton_;
    // Set by the table while the cell shows one of its rows.
    UITableView* tableView_ = nullptr;
    NSIndexPath indexPath_;
};

using UITableViewCellPtr = std::shared_ptr<UITableViewCell>;
