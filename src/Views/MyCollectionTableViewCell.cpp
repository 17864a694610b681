/*
 * Builds a card-style list row once, at fixed frames, and then fills it from a MyFileStore. The
 * constructor runs layOut(), so the views exist before data arrives. setMyFileStore() keeps the
 * entry and sets the badge, texts and unread dot, and for a document also the icon. A video's
 * cover comes separately through setVideoInfo(), which reads the kept entry, so setMyFileStore()
 * has to run first.
 */
#include "Views/MyCollectionTableViewCell.h"

#include "Categories/OptionalFieldText.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOUtil.h"
#include "Utils/StudyValues.h"
#include "Views/ItemRowParts.h"
#include "Views/ListUniversalTableViewCell.h"

namespace {

constexpr int64_t kDocumentType = 1;
// The white card starts at y 5 and is 110 - 5 = 105 points tall, so it ends flush with the row and
// a 5-point grey strip separates it from the row above.
constexpr CGFloat kFavouriteRowHeight = 110;

}  // namespace

MyCollectionTableViewCell::MyCollectionTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    layOut();
}

void MyCollectionTableViewCell::layOut() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto content = contentView();
    collectCotentView = std::make_shared<UIView>(CGRectMake(0, 0, width, kFavouriteRowHeight));
    collectCotentView->setBackgroundColor(UIColor::colorWithRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1));
    content->addSubview(collectCotentView);
    collectionView = std::make_shared<UIView>(CGRectMake(9, 5, width - 18, kFavouriteRowHeight - 5));
    collectionView->layer().borderColor = UIColor::colorWithRed(197 / 255.0, 197 / 255.0, 197 / 255.0, 1);
    collectionView->layer().borderWidth = 0.3;
    collectionView->layer().cornerRadius = 3;
    collectionView->setClipsToBounds(true);
    collectionView->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(collectionView);

    logoImageView = std::make_shared<UIImageView>(CGRectMake(18, 8, 30, 30));
    content->addSubview(logoImageView);
    // Shares the frame of logoImageView and is added after it, so the badge text is drawn over the
    // badge picture.
    logoLabel = std::make_shared<UILabel>(CGRectMake(18, 8, 30, 30));
    logoLabel->setAdjustsFontSizeToFitWidth(true);
    logoLabel->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(logoLabel);
    titleLabel = std::make_shared<UILabel>(CGRectMake(56, 8, width - 120, 21));
    titleLabel->setFont(UIFont::systemFontOfSize(15));
    content->addSubview(titleLabel);
    subTitleLabel = std::make_shared<UILabel>(CGRectMake(56, 32, width - 120, 18));
    subTitleLabel->setFont(UIFont::systemFontOfSize(12));
    content->addSubview(subTitleLabel);
    titleImageView = std::make_shared<UIImageView>(CGRectMake(18, 56, 60, 45));
    content->addSubview(titleImageView);
    // Centred on the cover: 36 + 12 = 48 equals 18 + 30 horizontally, and vertically 78 is within
    // half a point of the cover's middle. It must be added after titleImageView to stay visible.
    playMovieImgView = std::make_shared<UIImageView>(CGRectMake(36, 66, 24, 24));
    playMovieImgView->setImage(UIImage::imageNamed("play"));
    content->addSubview(playMovieImgView);
    descLabel = std::make_shared<UILabel>(CGRectMake(90, 70, width - 120, 18));
    descLabel->setFont(UIFont::systemFontOfSize(12));
    content->addSubview(descLabel);

    noticeImageView = std::make_shared<UIImageView>(CGRectMake(width - 95, 8, 9, 9));
    noticeImageView->setImage(UIImage::imageNamed("hongdian"));
    content->addSubview(noticeImageView);
}

UIImagePtr MyCollectionTableViewCell::makeSubscribeImageWithType(const Value& keyColor) {
    return ListUniversalTableViewCell::makeSubscribeImageWithType(keyColor);
}

void MyCollectionTableViewCell::setMyFileStore(std::shared_ptr<MyFileStore> entry) {
    // The entry is stored before the null check, so passing null drops the old entry and makes
    // setVideoInfo() do nothing, while the views keep their last content.
    myFileStore = std::move(entry);
    if (!myFileStore) return;
    const MyFileStore& m = *myFileStore;
    // Both branches set the same three badge and subtitle views, so a reused row keeps nothing of
    // its previous badge. A class derives its badge from the class name, a channel from its own
    // colour and key word.
    if (m.attribute == "class") {
        std::string name = fieldText(m.itemClassName);
        subTitleLabel->setText(name);
        logoLabel->setText(KAVOUtil::returnSujectByClassName(name));
        logoImageView->setImage(KAVOUtil::returnImageByClassName(name));
    } else {
        subTitleLabel->setText(fieldText(m.subscribedName));
        logoImageView->setImage(makeSubscribeImageWithType(m.keyColor ? Value(*m.keyColor) : Value()));
        logoLabel->setText(fieldText(m.keyWord));
    }
    titleLabel->setText(fieldText(m.fileName));
    if (m.fileType == kDocumentType) {
        playMovieImgView->setHidden(true);
        titleImageView->setImage(UIImage::imageNamed(fieldText(m.fileExt)));
        // When no relative time can be made, the label is emptied rather than left with an earlier
        // row's text.
        descLabel->setText(KAVOUtil::fomateTimeAgoString(fieldText(m.createdDate)).value_or(""));
    } else if (m.fileType == StudyValues::kVideoFileType) {
        playMovieImgView->setHidden(false);
        // A missing count is shown as 0.
        descLabel->setText("【订阅】观看" + std::to_string(m.viewCount.value_or(0)) + "次");
    }
    // A missing isView counts as 0, so the flag passed is false.
    ItemRowParts::placeUnreadDot(*noticeImageView, *titleLabel, m.isView.value_or(0) != 0);
}

void MyCollectionTableViewCell::setVideoInfo(const Value& videoDetailDic) {
    if (!myFileStore || myFileStore->fileType != StudyValues::kVideoFileType) return;
    // The table is keyed by the text form of the file id, so the lookup has to go through
    // fieldText() as well.
    ItemRowParts::showVideoCover(*titleImageView, cc_id_, videoDetailDic[fieldText(myFileStore->fileId)]);
}
