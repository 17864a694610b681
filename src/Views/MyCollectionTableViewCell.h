#pragma once

#include <memory>
#include <string>

#include "Models/Items/MyFileStore.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// The favourites' row of a document or video: badge of its class or channel, title, the class or
// channel name, the relative time (documents) or the view count (videos), cover or file-type
// icon, and the unread dot.
class MyCollectionTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MyCollectionTableViewCell";

    MyCollectionTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    void setMyFileStore(std::shared_ptr<MyFileStore> entry);
    // The list's cover table: video id text to the pending "" or [cover URL, player id].
    void setVideoInfo(const Value& videoDetailDic);
    static UIImagePtr makeSubscribeImageWithType(const Value& keyColor);

    std::shared_ptr<UIImageView> noticeImageView;
    std::shared_ptr<UIImageView> titleImageView;
    std::shared_ptr<UIImageView> logoImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> subTitleLabel;
    std::shared_ptr<UILabel> descLabel;
    std::shared_ptr<UILabel> logoLabel;
    std::shared_ptr<UIView> collectionView;
    std::shared_ptr<UIView> collectCotentView;
    std::shared_ptr<UIImageView> playMovieImgView;
    std::shared_ptr<MyFileStore> myFileStore;

    const std::string& cc_id() const { return cc_id_; }

    std::string className() const override { return "MyCollectionTableViewCell"; }

private:
    void layOut();

    std::string cc_id_;
};
