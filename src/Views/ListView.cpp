/*
 * Builds a titled strip of round portraits and hands taps on it to a callback set by the owner.
 * The static helpers reduce teachers or classmates to a list of portrait URLs, which setImageItems
 * cuts to the limit and turns into image views placed from the title's frame. The arrow is placed
 * again on every layout pass, while portraits keep the frames they were created with.
 */
#include "Views/ListView.h"

#include <algorithm>

#include "Platform/UIKit/UIGestureRecognizers.h"

namespace {

constexpr size_t kMostPortraits = 5;

}  // namespace

ListView::ListView(CGRect frame) : UIView(frame) {
    initViews();
}

void ListView::initViews() {
    titleLabel = std::make_shared<UILabel>(CGRect{{10, 8}, {80, 20}});
    titleLabel->setBackgroundColor(UIColor::clearColor());
    titleLabel->setTextColor(UIColor::grayColor());
    titleLabel->setFont(UIFont::systemFontOfSize(14));
    addSubview(titleLabel);
    arrowView = std::make_shared<UIImageView>(CGRect{{frame().size.width - 19, 38}, {9, 16}});
    arrowView->setImage(UIImage::imageNamed("arrow"));
    addSubview(arrowView);
    addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([](const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            // The row is taken from the recognizer, so the handler holds no pointer to it. An
            // unset listBlock is skipped, since calling an empty std::function throws.
            auto row = std::dynamic_pointer_cast<ListView>(recognizer->view());
            if (row && row->listBlock) row->listBlock();
        }));
}

void ListView::setImageItems(const std::vector<std::string>& portraitUrls) {
    imageItems.assign(portraitUrls.begin(),
                      portraitUrls.begin() + std::min(portraitUrls.size(), kMostPortraits));
    CGFloat top = titleLabel->frame().origin.y + titleLabel->frame().size.height + 5;
    for (size_t i = 0; i < imageItems.size(); ++i) {
        // The portraits step 50 points apart, leaving 15 between them: the fifth starts at 10 + 50
        // * 4 = 210 and ends at 245.
        auto portrait =
            std::make_shared<UIImageView>(CGRect{{10 + 50 * static_cast<CGFloat>(i), top}, {35, 35}});
        // Half of the 35-point side gives a circle, and clipping cuts the image to it.
        portrait->layer().cornerRadius = 17.5;
        portrait->setClipsToBounds(true);
        portrait->setImageWithURL(imageItems[i]);
        addSubview(portrait);
        portraitViews.push_back(portrait);
    }
}

void ListView::layoutSubviews() {
    CGRect title = titleLabel->frame();
    arrowView->setFrame({{frame().size.width - 19, title.origin.y + title.size.height + 10}, {9, 16}});
}

std::vector<std::string> ListView::portraitsOf(const std::vector<std::shared_ptr<MyTeacher>>& teachers) {
    std::vector<std::string> urls;
    // A teacher without a portrait still adds an entry, so positions match the input.
    for (const auto& teacher : teachers) urls.push_back(teacher->portraitUrl.value_or(""));
    return urls;
}

std::vector<std::string> ListView::portraitsOf(const std::vector<MyClassmate>& classmates) {
    std::vector<std::string> urls;
    for (const MyClassmate& classmate : classmates) urls.push_back(classmate.portraitUrl());
    return urls;
}
