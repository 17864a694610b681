#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// Opens the classes of one subject in one timetable slot.
class QueryClassResultCellOwner {
public:
    virtual ~QueryClassResultCellOwner() = default;
    virtual void openSubject(const std::string& subject, const Value::Array& classes,
                             const NSIndexPath& indexPath, bool hasSelected,
                             const std::string& selectClassCode) = 0;
};

// One timetable slot: its time of day and times, and a button per subject with classes in it,
// in the school's fixed subject order. A slot with one of the student's own classes is grey.
class QueryClassResultTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QueryClassResultTableViewCell";
    // The subject keys that get a button, in their order.
    static const std::vector<std::string>& subjectOrder();

    using UITableViewCell::UITableViewCell;

    void bindObject(const Value& slot, const NSIndexPath& indexPath,
                    const std::vector<std::string>& myClasses, const std::string& selectClassCode);
    std::shared_ptr<QueryClassResultCellOwner> getNextResponder() const;

    std::shared_ptr<UILabel> firstTimeLabel;
    std::shared_ptr<UILabel> secondTimeLabel;
    std::shared_ptr<UILabel> thirdTimeLabel;
    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UIView> classContentView;
    int hasSelected = 0;

    std::string className() const override { return "QueryClassResultTableViewCell"; }

private:
    void build();
};
