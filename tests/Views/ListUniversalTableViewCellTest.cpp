/*
 * Binds the different list models to one kind of table cell and checks the texts, badge, buttons,
 * unread dot and cover that result. A model goes in through bindModel, and the cover lookup
 * follows through setVideoInfo, whose dictionary is keyed by the bound item's file id written as
 * text. Tests bind several models to the same cell in turn, as a table does when it reuses cells,
 * so each binding has to replace what the one before it left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Views/ListUniversalTableViewCell.h"
#include "support/WidgetFixture.h"

namespace {

class ListUniversalTableViewCellTest : public WidgetTest {
protected:
    // Built anew for each test and then shared by all bindings within it.
    std::shared_ptr<ListUniversalTableViewCell> cell =
        std::make_shared<ListUniversalTableViewCell>(UITableViewCellStyle::Default, "MovieListCell");
};

TEST_F(ListUniversalTableViewCellTest, KeyColoursOneToTenNameABadgeAndNothingElseDoes) {
    // The value may be a number or text, and text may have a leading space. Zero, 11, a null
    // value, text that is no number and a number too large for 64 bits all give no image, which is
    // written as an empty name.
    struct Case {
        Value keyColor;
        std::string image;
    } cases[] = {{Value(0), ""},
                 {Value(9), "zi1"},
                 {Value(10), "qianblue"},
                 {Value(11), ""},
                 {Value("10"), "qianblue"},
                 {Value("x"), ""},
                 {Value(), ""},
                 {Value(1), "fen"},
                 {Value(" 3"), "cheng"},
                 {Value("99999999999999999999"), ""}};
    for (const Case& c : cases)
        EXPECT_EQ(imageName(ListUniversalTableViewCell::makeSubscribeImageWithType(c.keyColor)), c.image);
}

TEST_F(ListUniversalTableViewCellTest, AClassVideoShowsItsRemainingViews) {
    // The number shown is limit minus viewed, never below 0, and anything above 3 reads as "3+".
    // So 10 - 3 = 7 gives "3+", 5 - 2 = 3 is still exact, and 2 - 5 gives 0.
    struct Case {
        int64_t limit;
        int64_t viewed;
        std::string text;
    } cases[] = {
        {10, 3, "剩余观看3+次"}, {5, 2, "剩余观看3次"}, {2, 5, "剩余观看0次"}, {4, 3, "剩余观看1次"}};
    for (const Case& c : cases) {
        auto video = std::make_shared<MovieListModel>();
        video->attribute = "class";
        video->limitViewCount = c.limit;
        video->myViewCount = c.viewed;
        cell->bindModel(Value(video));
        EXPECT_EQ(cell->viewAmountLabel->text(), c.text);
        // These hold for every class video, whatever number of views remains: no collecting, no
        // commenting, and a play mark on the cover.
        EXPECT_TRUE(cell->collectBtn->isHidden());
        EXPECT_FALSE(cell->commentBtn->isEnabled());
        EXPECT_FALSE(cell->playMovieImgView->isHidden());
    }
}

TEST_F(ListUniversalTableViewCellTest, EachKindFillsItsTextsBadgeAndCommentButton) {
    auto resource = std::make_shared<DataListModel>();
    resource->attribute = "class";
    // The subject on the badge is found in this name: 数 stands in it and not in resourceName, and
    // no key word or key colour is set.
    resource->classname = "高一数学提高班";
    resource->resourceName = "讲义";
    resource->commentedCount = 2;
    resource->praisedCount = 5;
    resource->hasPraised = 1;
    auto channelVideo = std::make_shared<DataWithNoBindModel>();
    channelVideo->fileType = 2;
    channelVideo->keyColor = 3;
    channelVideo->keyWord = "物";
    channelVideo->viewCount = 7;
    channelVideo->name = "物理频道";
    auto pageDocument = std::make_shared<SubscribeDetailModel>();
    pageDocument->fileType = 1;
    pageDocument->keyColor = 4;

    // The three bindings run on one cell, so the comment button has to go from enabled to disabled
    // and back again.
    cell->bindModel(Value(resource));
    EXPECT_EQ(cell->viewAmountLabel->text(), "查看0次");
    EXPECT_EQ(imageName(cell->subjectImgView->image()), "circle_10");
    EXPECT_EQ(cell->subjectLabel->text(), "数");
    EXPECT_EQ(cell->commentBtn->amount(), 2u);
    EXPECT_TRUE(cell->clickBtn->isSelect());
    EXPECT_TRUE(cell->commentBtn->isEnabled());
    EXPECT_TRUE(cell->playMovieImgView->isHidden());

    // A channel item takes its badge from keyColor and its second text from the channel's name.
    // File type 2 is worded as watched (观看), file type 1 as looked at (查看).
    cell->bindModel(Value(channelVideo));
    EXPECT_EQ(cell->viewAmountLabel->text(), "观看7次");
    EXPECT_EQ(imageName(cell->subjectImgView->image()), "cheng");
    EXPECT_EQ(cell->classNameLabel->text(), "物理频道");
    EXPECT_FALSE(cell->commentBtn->isEnabled());

    cell->bindModel(Value(pageDocument));
    EXPECT_EQ(cell->viewAmountLabel->text(), "查看0次");
    EXPECT_EQ(imageName(cell->subjectImgView->image()), "lv");
    EXPECT_TRUE(cell->commentBtn->isEnabled());
    EXPECT_TRUE(cell->playMovieImgView->isHidden());
}

TEST_F(ListUniversalTableViewCellTest, TheUnreadDotFollowsANarrowTitleAndStopsForAWideOne) {
    auto resource = std::make_shared<DataListModel>();
    // isRead is left unset here, which counts as unread and shows the dot.
    resource->resourceName = "短";
    cell->bindModel(Value(resource));
    CGRect dot = cell->noticeImageView->frame();
    // The dot can move right with the title only as far as x = 320 - 95 = 225. The 200 wide
    // letters below reach that limit.
    EXPECT_LT(dot.origin.x, 320 - 95);
    EXPECT_EQ(dot.origin.y, 8);
    EXPECT_FALSE(cell->noticeImageView->isHidden());

    resource->resourceName = std::string(200, 'W');
    resource->isRead = 1;
    cell->bindModel(Value(resource));
    // The dot is still placed when the item is read; only its visibility changes.
    EXPECT_EQ(cell->noticeImageView->frame().origin.x, 320 - 95);
    EXPECT_TRUE(cell->noticeImageView->isHidden());
}

TEST_F(ListUniversalTableViewCellTest, ACoverEntryLoadsAPendingOneChangesNothingAndNoneShowsThePlaceholder) {
    auto file = std::make_shared<DataWithNoBindModel>();
    file->fileId = 7;
    cell->bindModel(Value(file));
    // A found entry is an array of the cover's address and the video's id. The id is taken over at
    // once, so the test does not depend on the image loading.
    cell->setVideoInfo(Value::Dictionary{{"7", Value::Array{"http://127.0.0.1:1/c.png", "cc-7"}}});
    EXPECT_EQ(cell->cc_id, "cc-7");
    // An empty text marks a lookup that is still pending. It is tried while an id is set, so that
    // a wrongful reset would be seen.
    cell->setVideoInfo(Value::Dictionary{{"7", ""}});
    EXPECT_EQ(cell->cc_id, "cc-7");
    // No entry at all means there is no cover: the id is cleared and the placeholder returns.
    cell->setVideoInfo(Value::Dictionary{});
    EXPECT_EQ(cell->cc_id, "");
    EXPECT_EQ(imageName(cell->headImgView->image()), "shipin");
}

TEST_F(ListUniversalTableViewCellTest, AClassMaterialShowsItsKindAndKeepsItsCoverUntilLookedUp) {
    auto document = std::make_shared<MyClassDetailModel>();
    document->fileType = 1;
    document->extenName = "pdf";
    document->fileName = "讲义";
    document->viewCount = 4;
    auto video = std::make_shared<MyClassDetailModel>();
    video->fileType = 2;
    video->fileId = 9;
    // More views than the limit allows, 5 of 3, must read as 0 left and not as a negative number.
    video->limitViewCount = 3;
    video->myViewCount = 5;
    video->isView = 1;

    cell->bindModel(Value(document));
    // A document's picture is named after its file extension, with no lookup needed.
    EXPECT_EQ(imageName(cell->headImgView->image()), "pdf");
    EXPECT_EQ(cell->viewAmountLabel->text(), "查看4次");
    EXPECT_EQ(cell->testTitleLabel->text(), "讲义");
    EXPECT_FALSE(cell->collectBtn->isHidden());
    EXPECT_TRUE(cell->playMovieImgView->isHidden());
    EXPECT_FALSE(cell->noticeImageView->isHidden());

    cell->bindModel(Value(video));
    EXPECT_EQ(cell->viewAmountLabel->text(), "剩余观看0次");
    EXPECT_TRUE(cell->collectBtn->isHidden());
    EXPECT_FALSE(cell->commentBtn->isEnabled());
    EXPECT_FALSE(cell->playMovieImgView->isHidden());
    EXPECT_TRUE(cell->noticeImageView->isHidden());
    cell->setVideoInfo(Value::Dictionary{{"9", Value::Array{"http://127.0.0.1:1/c.png", "cc-9"}}});
    EXPECT_EQ(cell->cc_id, "cc-9");
    // Unlike the channel file in the test above, a class material keeps its id when the dictionary
    // has no entry for it.
    cell->setVideoInfo(Value::Dictionary{});
    EXPECT_EQ(cell->cc_id, "cc-9") << "a material without an entry is left alone";
}

}  // namespace

TEST_F(ListUniversalTableViewCellTest, AFaintLineAcrossTheCardSeparatesTheItemFromItsActions) {
    ASSERT_TRUE(cell->linelabel);
    EXPECT_EQ(cell->linelabel->superview(), cell->contentView());
    EXPECT_FALSE(cell->linelabel->isHidden());
    // The line is drawn by the label's border, not by a background or a text, so colour and
    // thickness are read from the layer.
    EXPECT_EQ(cell->linelabel->layer().borderColor, UIColor::colorWithRGB255(227, 227, 229));
    EXPECT_EQ(cell->linelabel->layer().borderWidth, 0.3);
    CGRect line = cell->linelabel->frame();
    CGRect card = cell->listView->frame();
    EXPECT_EQ(line.origin.x, card.origin.x);
    EXPECT_EQ(line.size.width, card.size.width);
    EXPECT_GE(line.origin.y, CGRectGetMaxY(cell->viewAmountLabel->frame())) << "below the item's texts";
    // A braced list in a range-for needs one element type, hence the casts to UIView.
    for (const auto& action : {std::static_pointer_cast<UIView>(cell->commentBtn),
                               std::static_pointer_cast<UIView>(cell->collectBtn),
                               std::static_pointer_cast<UIView>(cell->clickBtn)})
        EXPECT_LE(CGRectGetMaxY(line), action->frame().origin.y) << "above the actions";
}
