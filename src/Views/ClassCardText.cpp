#include "Views/ClassCardText.h"

#include <algorithm>

#include "Categories/DateUtil.h"
#include "Utils/KAVOUtil.h"

namespace {

constexpr const char* kRemainKey = "remain";

}  // namespace

namespace ClassCardText {

std::string dates(const MyClassInfoModel& offer) {
    return convertDateTime(offer.beginDate).value_or("") + " - " +
           convertDateTime(offer.endDate).value_or("");
}

std::string teachers(const MyClassInfoModel& offer) {
    if (offer.teacherNames.empty()) return kNoTeacherNames;
    std::string names = offer.teacherNames;
    std::replace(names.begin(), names.end(), ',', ' ');
    return names;
}

void showHot(UILabel& hotLabel, const MyClassInfoModel& offer) {
    hotLabel.setHidden(true);
    auto message = KAVOUtil::getHotMessage(offer.hot);
    auto color = KAVOUtil::getHotColor(offer.hot);
    if (offer.hot.empty() || offer.hot == kNoHotKey || !message) return;
    std::string text = *message;
    if (offer.hot == kRemainKey) {
        text += "(" + std::to_string(offer.normalCount.integer() - offer.memberCount.integer()) + ") ";
    }
    hotLabel.setText(text);
    if (color) hotLabel.setBackgroundColor(*color);
    hotLabel.setHidden(false);
}

void roundHotLabel(UILabel& hotLabel) {
    hotLabel.layer().cornerRadius = 3;
    hotLabel.setClipsToBounds(true);
}

void addTextColumn(UIView& content, std::initializer_list<std::shared_ptr<UILabel>*> texts,
                   std::shared_ptr<UILabel>& hotLabel) {
    CGFloat top = 10;
    for (auto* label : texts) {
        *label = std::make_shared<UILabel>(CGRectMake(45, top, 200, 20));
        content.addSubview(*label);
        top += 25;
    }
    hotLabel = std::make_shared<UILabel>(CGRectMake(220, 10, 90, 20));
    roundHotLabel(*hotLabel);
    content.addSubview(hotLabel);
}

}  // namespace ClassCardText
