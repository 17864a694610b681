#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Models/MyClassmate.h"
#include "Models/MyTeacher.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"

// A row of up to five round portraits under a title, with an arrow at the right end; a tap
// anywhere on the row runs listBlock.
class ListView : public UIView {
public:
    explicit ListView(CGRect frame);

    // Adds a portrait per person, the first five only; earlier portraits stay.
    void setImageItems(const std::vector<std::string>& portraitUrls);
    void setTitle(const std::string& title) { titleLabel->setText(title); }
    void layoutSubviews() override;

    static std::vector<std::string> portraitsOf(const std::vector<std::shared_ptr<MyTeacher>>& teachers);
    static std::vector<std::string> portraitsOf(const std::vector<MyClassmate>& classmates);

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIImageView> arrowView;
    std::vector<std::string> imageItems;
    std::vector<std::shared_ptr<UIImageView>> portraitViews;
    std::function<void()> listBlock;

    std::string className() const override { return "ListView"; }

private:
    void initViews();
};
