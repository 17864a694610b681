/*
 * Checks that a subscribed channel's key word, name and badge reach its table cell. One cell takes
 * all the channels in turn, so leftovers from an earlier one would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Views/MySubscribeTableViewCell.h"
#include "support/WidgetFixture.h"

namespace {

class MySubscribeTableViewCellTest : public WidgetTest {};

TEST_F(MySubscribeTableViewCellTest, TheKeyWordSitsOnTheBadgeOfTheChannelsColourOrOnNone) {
    struct Case {
        const char* keyColor;
        const char* badge;
    };
    // The coloured badge comes first, so the two cases without one also prove that it is taken
    // away again.
    const Case cases[] = {{"3", "cheng"}, {"0", ""}, {"", ""}};
    auto cell = std::make_shared<MySubscribeTableViewCell>(UITableViewCellStyle::Default,
                                                           MySubscribeTableViewCell::kReuseIdentifier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyColor);
        MySubscribeModel channel;
        channel.keyColor = c.keyColor;
        channel.keyWord = "物";
        channel.name = "物理名师订阅号";
        cell->setMySubscribeModel(channel);
        auto image = cell->rectangleImageView->image();
        // No image is compared as an empty name, so one table covers both outcomes.
        EXPECT_EQ(image ? image->name() : "", c.badge);
        EXPECT_EQ(cell->signLabel->text(), "物");
        EXPECT_EQ(cell->titleLabel->text(), "物理名师订阅号");
    }
    EXPECT_EQ(cell->titleLabel->frame(), CGRectMake(72, 24, 180, 29));
}

}  // namespace
