#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Models/Items/SearchSubscribeModel.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "View-Models/Subscribe/AttentionViewModel.h"
#include "View-Models/Subscribe/SearchViewModel.h"
#include "Views/ColoredSpanLabel.h"

// A channel of the channel search: its badge with the key word, its name with the searched
// keyword in red, and a button that follows or unfollows it in place ("add_concern" while not
// followed, "concerned" while followed). The button rests while its request runs; only a change
// the service has taken flips it.
class SearchSubscribeCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SearchSubscribeCell";
    static constexpr CGFloat kRowHeight = 72;

    SearchSubscribeCell(UITableViewCellStyle style, std::string reuseIdentifier);

    void setSearchSubscribeModel(const std::shared_ptr<SearchSubscribeModel>& channel);
    // The name's spans: the first occurrence of the search view model's keyword, in red.
    std::vector<ColoredSpan> searchName(const std::string& name) const;
    void attentionAction();

    std::shared_ptr<SearchSubscribeModel> searchSubscribeModel;
    std::weak_ptr<SearchViewModel> searchViewModel;
    std::shared_ptr<UIImageView> rectangleImageView;
    std::shared_ptr<UILabel> signLabel;
    std::shared_ptr<ColoredSpanLabel> titleLabel;
    std::shared_ptr<UIButton> attentionButton;
    std::shared_ptr<AttentionViewModel> attentionViewModel;

    std::string className() const override { return "SearchSubscribeCell"; }

private:
    void initTableViewCell();
    void showFollowing(bool following);
};
