/*
 * Fills the cell of the collection list from stored file entries and checks its texts, badge,
 * unread dot and cover. An entry is set first and the cover lookup comes after it, because the
 * lookup is matched by the id of the entry the cell holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Views/MyCollectionTableViewCell.h"
#include "support/WidgetFixture.h"

namespace {

class MyCollectionTableViewCellTest : public WidgetTest {
protected:
    std::shared_ptr<MyCollectionTableViewCell> cell = std::make_shared<MyCollectionTableViewCell>(
        UITableViewCellStyle::Default, MyCollectionTableViewCell::kReuseIdentifier);

    // A complete, already viewed entry. It carries both a class name and a channel name, so a test
    // can tell which one the cell picked by attribute. File type 1 is a document and 2 a video,
    // and "41" is the key that the lookups use.
    static std::shared_ptr<MyFileStore> entry(int64_t fileType, const char* attribute) {
        auto m = std::make_shared<MyFileStore>();
        m->fileType = fileType;
        m->attribute = attribute;
        m->fileId = "41";
        m->fileName = "牛顿定律";
        m->itemClassName = "高一物理提高班";
        m->subscribedName = "物理频道";
        m->keyWord = "物";
        m->keyColor = "10";
        m->fileExt = "pdf";
        m->viewCount = 7;
        m->isView = 1;
        return m;
    }
};

TEST_F(MyCollectionTableViewCellTest, DocumentsAndVideosOfClassesAndChannelsFillTheirTexts) {
    cell->setMyFileStore(entry(2, "class"));
    EXPECT_EQ(cell->descLabel->text(), "【订阅】观看7次") << "class videos read as channel videos";
    EXPECT_EQ(cell->subTitleLabel->text(), "高一物理提高班");
    EXPECT_EQ(cell->logoLabel->text(), "物");
    EXPECT_FALSE(cell->playMovieImgView->isHidden());
    EXPECT_TRUE(cell->noticeImageView->isHidden());

    auto document = entry(1, "subscription");
    // Zero means not yet viewed, which brings the dot back on a cell that has just hidden it.
    document->isView = 0;
    cell->setMyFileStore(document);
    EXPECT_EQ(cell->subTitleLabel->text(), "物理频道");
    EXPECT_EQ(imageName(cell->logoImageView->image()), "qianblue");
    EXPECT_EQ(imageName(cell->titleImageView->image()), "pdf");
    EXPECT_TRUE(cell->playMovieImgView->isHidden());
    EXPECT_FALSE(cell->noticeImageView->isHidden());

    // Key colour 0 has no badge, and the one from the binding before must not stay on the reused
    // cell.
    document->keyColor = "0";
    cell->setMyFileStore(document);
    EXPECT_FALSE(cell->logoImageView->image());
}

TEST_F(MyCollectionTableViewCellTest, AVideosCoverFollowsTheLookupAndADocumentIgnoresIt) {
    cell->setMyFileStore(entry(2, "class"));
    cell->setVideoInfo(Value::Dictionary{{"41", Value::Array{"http://c.kavo.test/41.jpg", "cc41"}}});
    EXPECT_EQ(cell->cc_id(), "cc41");
    cell->setVideoInfo(Value::Dictionary{{"41", ""}});
    EXPECT_EQ(cell->cc_id(), "cc41") << "a pending lookup changes nothing";
    // A missing entry, unlike a pending one, clears the id and shows the placeholder.
    cell->setVideoInfo(Value::Dictionary{});
    EXPECT_EQ(cell->cc_id(), "");
    EXPECT_EQ(imageName(cell->titleImageView->image()), "shipin");

    // The same empty lookup that gave the video its placeholder leaves the document's own picture
    // in place.
    cell->setMyFileStore(entry(1, "class"));
    cell->setVideoInfo(Value::Dictionary{});
    EXPECT_EQ(imageName(cell->titleImageView->image()), "pdf");
}

}  // namespace
