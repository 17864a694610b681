/*
 * Shows one study item, of any of five model types, in a single row layout and handles its
 * comment, favourite and praise buttons. The constructor builds the views once; bindModel stores
 * the item and fills them, and setVideoInfo later adds a video's cover and player id for the
 * stored item. Each of these steps and each tap sorts the item anew into a variant that selects
 * the kind's behaviour. The taps go through the list's view model, held weakly, so they do nothing
 * once it is gone. Row views are reused, which is why bindModel also resets what an earlier item
 * changed.
 */
#include "Views/ListUniversalTableViewCell.h"

#include <array>
#include <variant>

#include "Categories/OptionalFieldText.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOUtil.h"
#include "Utils/StudyValues.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "View-Models/Subscribe/SubscribeDetailViewModel.h"
#include "Views/ItemRowParts.h"
#include "Views/RowItemActions.h"
#include "Views/ViewAncestor.h"

namespace {

using ResourcePtr = std::shared_ptr<DataListModel>;
using VideoPtr = std::shared_ptr<MovieListModel>;
using ChannelFilePtr = std::shared_ptr<DataWithNoBindModel>;
using PageFilePtr = std::shared_ptr<SubscribeDetailModel>;
using MaterialPtr = std::shared_ptr<MyClassDetailModel>;
using RowItem = std::variant<std::monostate, ResourcePtr, VideoPtr, ChannelFilePtr, PageFilePtr, MaterialPtr>;

constexpr CGFloat kTestTitleHeight = 21;
// Where the comment, favourite and praise buttons begin.
constexpr CGFloat kListRowActionsTop = 110;

// Sorts the item by its model type. An item of none of the five types becomes monostate, which the
// tap handlers treat as nothing to do. The variant shares ownership, so a copy of it keeps the
// model alive.
RowItem rowItemOf(const Value& item) {
    if (auto video = item.objectAs<MovieListModel>()) return video;
    if (auto file = item.objectAs<DataWithNoBindModel>()) return file;
    if (auto pageFile = item.objectAs<SubscribeDetailModel>()) return pageFile;
    if (auto resource = item.objectAs<DataListModel>()) return resource;
    if (auto material = item.objectAs<MyClassDetailModel>()) return material;
    return std::monostate{};
}

// Replaces the first "%@" of the pattern, which must contain one: otherwise find returns npos and
// replace throws. "查看%@次" with "12" gives "查看12次".
std::string formatted(const char* pattern, const std::string& value) {
    std::string out = pattern;
    out.replace(out.find("%@"), 2, value);
    return out;
}

std::string rowTimeAgo(const std::string& timeText) {
    // A time the helper gives no value for becomes empty text, so a reused row doesn't keep the
    // old one.
    return KAVOUtil::fomateTimeAgoString(timeText).value_or("");
}

// The channel or class whose page lists the row; its page title is not its name.
std::string pageOwnerName(const std::weak_ptr<KAVOViewModel>& list) {
    auto owner = list.lock();
    // The view model's type tells which page it is; a list that is neither, or is already gone,
    // gives an empty name.
    if (auto channel = std::dynamic_pointer_cast<SubscribeDetailViewModel>(owner)) return channel->name;
    if (auto schoolClass = std::dynamic_pointer_cast<MyClassDetailViewModel>(owner)) return schoolClass->name;
    return "";
}

// The views a class video has left: "3+" from 4 on, the number from 1 to 3, else 0.
std::string remainingViews(int64_t limit, int64_t viewed) {
    int64_t remaining = limit - viewed;
    // With a limit of 5, one view leaves 4 and shows "3+", three views leave 2 and show "2"; seven
    // views would give -2 and show "0".
    if (remaining >= 4) return "3+";
    return std::to_string(remaining > 0 ? remaining : 0);
}

// What each kind sends with its favourite and praise.
struct ActionFields {
    std::string code;
    std::string from;
    std::string fileId;
    std::string fileType;
};

// Resources and videos carry no file type here, so theirs are the constants "1" and "2"; the other
// three kinds send the type stored in the model.
ActionFields actionFieldsOf(const ResourcePtr& r) {
    return {fieldText(r->classcode), fieldText(r->attribute), fieldDecimal(r->resourceId), "1"};
}
ActionFields actionFieldsOf(const VideoPtr& v) {
    return {fieldText(v->classcode), fieldText(v->attribute), fieldText(v->videoId), "2"};
}
// This model spells its code field subscribCode, the next one subscribeCode; they are fields of
// two different types.
ActionFields actionFieldsOf(const ChannelFilePtr& f) {
    return {fieldText(f->subscribCode), StudyValues::kSubscriptionSource, fieldDecimal(f->fileId),
            fieldDecimal(f->fileType)};
}
ActionFields actionFieldsOf(const PageFilePtr& f) {
    return {fieldText(f->subscribeCode), StudyValues::kSubscriptionSource, fieldDecimal(f->fileId),
            fieldDecimal(f->fileType)};
}
// A material's source is fixed to "class", whereas resources and videos send their own attribute.
ActionFields actionFieldsOf(const MaterialPtr& m) {
    return {fieldText(m->classCode), "class", fieldDecimal(m->fileId), fieldDecimal(m->fileType)};
}

}  // namespace

ListUniversalTableViewCell::ListUniversalTableViewCell(UITableViewCellStyle style,
                                                       std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    layOut();
}

// Runs once, from the constructor. The views have fixed frames based on the screen's width, and
// what is added later lies above what was added before. The buttons' handlers are connected at the
// end, when the buttons exist.
void ListUniversalTableViewCell::layOut() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto content = contentView();
    contentListView = std::make_shared<UIView>(CGRectMake(0, 0, width, kRowHeight));
    contentListView->setBackgroundColor(UIColor::colorWithRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1));
    content->addSubview(contentListView);
    // The white card leaves 9 points of the grey background free on each side: on a 320-point
    // screen it is 302 wide.
    listView = std::make_shared<UIView>(CGRectMake(9, 0, width - 18, kRowHeight));
    listView->layer().borderColor = UIColor::colorWithRed(197 / 255.0, 197 / 255.0, 197 / 255.0, 1);
    listView->layer().borderWidth = 0.3;
    listView->layer().cornerRadius = 3;
    listView->setClipsToBounds(true);
    listView->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(listView);

    subjectImgView = std::make_shared<UIImageView>(CGRectMake(18, 8, 30, 30));
    content->addSubview(subjectImgView);
    // The same frame as the badge picture and added after it, so the subject's text lies on top of
    // the badge.
    subjectLabel = std::make_shared<UILabel>(CGRectMake(18, 8, 30, 30));
    subjectLabel->setAdjustsFontSizeToFitWidth(true);
    subjectLabel->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(subjectLabel);
    testTitleLabel = std::make_shared<UILabel>(CGRectMake(56, 8, width - 120, kTestTitleHeight));
    testTitleLabel->setFont(UIFont::systemFontOfSize(15));
    content->addSubview(testTitleLabel);
    classNameLabel = std::make_shared<UILabel>(CGRectMake(56, 32, width - 120, 18));
    classNameLabel->setFont(UIFont::systemFontOfSize(12));
    content->addSubview(classNameLabel);
    headImgView = std::make_shared<UIImageView>(CGRectMake(18, 56, 60, 45));
    content->addSubview(headImgView);
    // Centred on the cover: x 36 + 12 is 48, the middle of a cover from 18 to 78. It has to be
    // added after the cover to be seen over it.
    playMovieImgView = std::make_shared<UIImageView>(CGRectMake(36, 66, 24, 24));
    playMovieImgView->setImage(UIImage::imageNamed("play"));
    content->addSubview(playMovieImgView);
    timeLabel = std::make_shared<UILabel>(CGRectMake(90, 60, 120, 18));
    timeLabel->setFont(UIFont::systemFontOfSize(12));
    content->addSubview(timeLabel);
    viewAmountLabel = std::make_shared<UILabel>(CGRectMake(90, 80, 120, 18));
    viewAmountLabel->setFont(UIFont::systemFontOfSize(12));
    content->addSubview(viewAmountLabel);

    // The dividing line, one point above the buttons, at y 109.
    linelabel = std::make_shared<UIImageView>(CGRectMake(9, kListRowActionsTop - 1, width - 18, 1));
    linelabel->layer().borderColor = UIColor::colorWithRed(227 / 255.0, 227 / 255.0, 229 / 255.0, 1);
    linelabel->layer().borderWidth = 0.3;
    content->addSubview(linelabel);

    // The three buttons share the card's width equally; at 320 points each is about 100.7 wide.
    CGFloat third = (width - 18) / 3;
    commentBtn = std::make_shared<HorizontalImageButton>(CGRectMake(9, kListRowActionsTop, third, 44));
    commentBtn->setType(HorizontalImageButton::Comment);
    collectBtn = std::make_shared<UIButton>(CGRectMake(9 + third, kListRowActionsTop, third, 44));
    collectBtn->setImage(UIImage::imageNamed("shoucangkong"), UIControlStateNormal);
    // The button's selected state alone decides which of the two pictures shows, so bindModel sets
    // just that state for a stored item.
    collectBtn->setImage(UIImage::imageNamed("shoucangshixin"), UIControlStateSelected);
    clickBtn =
        std::make_shared<HorizontalImageButton>(CGRectMake(9 + 2 * third, kListRowActionsTop, third, 44));
    clickBtn->setType(HorizontalImageButton::Praise);
    for (const auto& button : std::array<std::shared_ptr<UIButton>, 3>{commentBtn, collectBtn, clickBtn})
        content->addSubview(button);

    // A first position only; placeNotice moves the dot whenever an item is bound.
    noticeImageView = std::make_shared<UIImageView>(CGRectMake(width - 95, 8, 9, 9));
    noticeImageView->setImage(UIImage::imageNamed("hongdian"));
    content->addSubview(noticeImageView);

    // The buttons live inside the row, so the row outlives every tap on them.
    auto act = [this](void (ListUniversalTableViewCell::*action)()) {
        return [this, action](const std::shared_ptr<UIControl>&) { (this->*action)(); };
    };
    commentBtn->addTarget(nullptr, act(&ListUniversalTableViewCell::commentAction),
                          UIControlEventTouchUpInside);
    collectBtn->addTarget(nullptr, act(&ListUniversalTableViewCell::collectAction),
                          UIControlEventTouchUpInside);
    clickBtn->addTarget(nullptr, act(&ListUniversalTableViewCell::clickAction), UIControlEventTouchUpInside);
}

// Maps the numbers 1 to 10 to a badge picture: 1 gives "fen" and 10 gives "qianblue". Anything
// outside, such as 0 or 11, gives no picture.
UIImagePtr ListUniversalTableViewCell::makeSubscribeImageWithType(const Value& keyColor) {
    static const std::array<const char*, 10> kBadges = {"fen",   "dingyueblue", "cheng", "lv",  "qing",
                                                        "lanlv", "zi",          "zong",  "zi1", "qianblue"};
    // Text counts by its leading number; an overlong one saturates instead of overflowing.
    int64_t value = keyColor.integer();
    if (value < 1 || value > static_cast<int64_t>(kBadges.size())) return nullptr;
    return UIImage::imageNamed(kBadges[static_cast<size_t>(value - 1)]);
}

// Fills the row for a new item, one branch per kind. Set myViewModel first, because page files and
// materials take their channel or class name from it. Each branch sets the title before it calls
// placeNotice, which measures that title.
void ListUniversalTableViewCell::bindModel(const Value& item) {
    myDataList = item;
    RowItem row = rowItemOf(item);
    // Starts visible for videos and hidden for the rest; the branches for the file kinds show it
    // again when the file is a video.
    playMovieImgView->setHidden(!std::holds_alternative<VideoPtr>(row));
    // Undoes the disabling left by a video the reused row showed before.
    commentBtn->setEnabled(true);
    // Reads the counts and flags by field name, so it works for each model that has these four
    // fields. The video branch sets its own, since a class video has no favourite to show.
    auto counts = [this](const auto& m) {
        commentBtn->setAmount(static_cast<uint64_t>(fieldNumber(m->commentedCount)));
        clickBtn->setAmount(static_cast<uint64_t>(fieldNumber(m->praisedCount)));
        clickBtn->setIsSelect(fieldNumber(m->hasPraised) != 0);
        collectBtn->setSelected(fieldNumber(m->hasStored) != 0);
    };
    // Items of a class take both the badge and its text from the class name.
    auto classBadge = [this](const std::string& className) {
        subjectImgView->setImage(KAVOUtil::returnImageByClassName(className));
        subjectLabel->setText(KAVOUtil::returnSujectByClassName(className));
    };
    // Subscribed items take the badge from their colour number and the text from their key word.
    auto keyBadge = [this](const Value& keyColor, const std::string& keyWord) {
        subjectImgView->setImage(makeSubscribeImageWithType(keyColor));
        subjectLabel->setText(keyWord);
    };

    if (auto r = std::get_if<ResourcePtr>(&row)) {
        const DataListModel& m = **r;
        headImgView->setImage(UIImage::imageNamed(fieldText(m.resourceExtension)));
        testTitleLabel->setText(fieldText(m.resourceName));
        classNameLabel->setText(fieldText(m.classname));
        timeLabel->setText(rowTimeAgo(fieldText(m.createTime)));
        viewAmountLabel->setText(formatted("查看%@次", std::to_string(fieldNumber(m.viewCount))));
        counts(*r);
        // The attribute tells where the resource comes from: "class" gets the class badge,
        // anything else the subscription badge.
        if (m.attribute == "class")
            classBadge(fieldText(m.classname));
        else
            keyBadge(Value(fieldText(m.keyColor)), fieldText(m.keyWord));
        placeNotice(fieldNumber(m.isRead) != 0);
    } else if (auto v = std::get_if<VideoPtr>(&row)) {
        // No cover is set in this branch: it comes from setVideoInfo, once the list has looked the
        // video up.
        const MovieListModel& m = **v;
        testTitleLabel->setText(fieldText(m.videoName));
        classNameLabel->setText(fieldText(m.classname));
        commentBtn->setEnabled(false);
        bool ofClass = m.attribute == "class";
        // Set both ways, so a subscription video brings back the button that a class video has
        // hidden.
        collectBtn->setHidden(ofClass);
        if (ofClass) {
            // A class video has a limit on views, so it shows how many are left; a subscription
            // video shows how often it was watched.
            viewAmountLabel->setText(formatted(
                "剩余观看%@次", remainingViews(fieldNumber(m.limitViewCount), fieldNumber(m.myViewCount))));
        } else {
            collectBtn->setSelected(fieldNumber(m.hasStored) != 0);
            viewAmountLabel->setText(formatted("观看%@次", std::to_string(fieldNumber(m.viewCount))));
        }
        timeLabel->setText(rowTimeAgo(fieldText(m.createTime)));
        commentBtn->setAmount(static_cast<uint64_t>(fieldNumber(m.commentedCount)));
        clickBtn->setAmount(static_cast<uint64_t>(fieldNumber(m.praisedCount)));
        clickBtn->setIsSelect(fieldNumber(m.hasPraised) != 0);
        if (ofClass)
            classBadge(fieldText(m.classname));
        else
            keyBadge(Value(fieldText(m.keyColor)), fieldText(m.keyWord));
        // Resources keep their opened flag in isRead, the other kinds in isView.
        placeNotice(fieldNumber(m.isView) != 0);
    } else if (auto p = std::get_if<PageFilePtr>(&row)) {
        const SubscribeDetailModel& m = **p;
        // A type 1 file gets the picture named by its extension. A video file gets its cover from
        // setVideoInfo instead, and its comment button is disabled as in the video branch.
        if (m.fileType == 1) {
            headImgView->setImage(UIImage::imageNamed(fieldText(m.extenName)));
            timeLabel->setText(rowTimeAgo(fieldText(m.shareTime)));
            viewAmountLabel->setText(formatted("查看%@次", std::to_string(fieldNumber(m.viewCount))));
            playMovieImgView->setHidden(true);
        } else if (m.fileType == StudyValues::kVideoFileType) {
            timeLabel->setText(rowTimeAgo(fieldText(m.shareTime)));
            viewAmountLabel->setText(formatted("观看%@次", std::to_string(fieldNumber(m.viewCount))));
            commentBtn->setEnabled(false);
            playMovieImgView->setHidden(false);
        }
        testTitleLabel->setText(fieldText(m.fileName));
        // The page belongs to a single channel, so the name comes from the view model and not from
        // the file.
        classNameLabel->setText(pageOwnerName(myViewModel));
        counts(*p);
        // The colour is turned into text here, and makeSubscribeImageWithType reads the number
        // back from it.
        keyBadge(Value(fieldDecimal(m.keyColor)), fieldText(m.keyWord));
        placeNotice(fieldNumber(m.isView) != 0);
    } else if (auto c = std::get_if<MaterialPtr>(&row)) {
        const MyClassDetailModel& m = **c;
        // Shown again first, because a class video bound earlier may have hidden it; the video
        // case below hides it once more.
        collectBtn->setHidden(false);
        if (m.fileType == 1) {
            headImgView->setImage(UIImage::imageNamed(fieldText(m.extenName)));
            viewAmountLabel->setText(formatted("查看%@次", std::to_string(fieldNumber(m.viewCount))));
            timeLabel->setText(rowTimeAgo(fieldText(m.createTime)));
            playMovieImgView->setHidden(true);
        } else if (m.fileType == StudyValues::kVideoFileType) {
            playMovieImgView->setHidden(false);
            timeLabel->setText(rowTimeAgo(fieldText(m.createTime)));
            // The same rule as for class videos above: a limit of 3 with one view used shows "2"
            // left.
            viewAmountLabel->setText(formatted(
                "剩余观看%@次", remainingViews(fieldNumber(m.limitViewCount), fieldNumber(m.myViewCount))));
            collectBtn->setHidden(true);
            commentBtn->setEnabled(false);
        }
        testTitleLabel->setText(fieldText(m.fileName));
        // Used twice, for the name label and for choosing the subject badge, since the page's
        // class applies to each of its materials.
        std::string className = pageOwnerName(myViewModel);
        classNameLabel->setText(className);
        counts(*c);
        classBadge(className);
        placeNotice(fieldNumber(m.isView) != 0);
    } else if (auto f = std::get_if<ChannelFilePtr>(&row)) {
        const DataWithNoBindModel& m = **f;
        // Set for video files too; setVideoInfo can replace it with the cover.
        headImgView->setImage(UIImage::imageNamed(fieldText(m.extenName)));
        testTitleLabel->setText(fieldText(m.fileName));
        // Unlike a page file, a channel file carries its channel's name itself.
        classNameLabel->setText(fieldText(m.name));
        counts(*f);
        keyBadge(Value(fieldDecimal(m.keyColor)), fieldText(m.keyWord));
        timeLabel->setText(rowTimeAgo(fieldText(m.shareTime)));
        if (m.fileType == StudyValues::kVideoFileType) {
            commentBtn->setEnabled(false);
            viewAmountLabel->setText(formatted("观看%@次", std::to_string(fieldNumber(m.viewCount))));
            playMovieImgView->setHidden(false);
        } else {
            viewAmountLabel->setText(formatted("查看%@次", std::to_string(fieldNumber(m.viewCount))));
        }
        placeNotice(fieldNumber(m.isView) != 0);
    }
}

// Call it after the title's text is set, as the dot's place depends on the measured title.
void ListUniversalTableViewCell::placeNotice(bool read) {
    ItemRowParts::placeUnreadDot(*noticeImageView, *testTitleLabel, read);
}

// Looks the bound item up in the list's cover table by its id as text, so bindModel must have run
// for the item first. Resources, and page files or materials that aren't videos, return early and
// keep their picture and player id.
void ListUniversalTableViewCell::setVideoInfo(const Value& videoDetailDic) {
    RowItem row = rowItemOf(myDataList);
    std::string key;
    if (auto v = std::get_if<VideoPtr>(&row))
        key = fieldText((*v)->videoId);
    else if (auto f = std::get_if<ChannelFilePtr>(&row))
        key = fieldDecimal((*f)->fileId);
    else if (auto p = std::get_if<PageFilePtr>(&row); p && (*p)->fileType == StudyValues::kVideoFileType)
        key = fieldDecimal((*p)->fileId);
    else if (auto c = std::get_if<MaterialPtr>(&row); c && (*c)->fileType == StudyValues::kVideoFileType)
        key = fieldDecimal((*c)->fileId);
    else
        return;
    // A class material keeps what it shows until its lookup has an answer.
    if (std::holds_alternative<MaterialPtr>(row) && videoDetailDic[key].isNull()) return;

    // An entry that is still text leaves cover and id alone; for kinds other than materials, a
    // missing entry shows the placeholder and clears the id.
    ItemRowParts::showVideoCover(*headImgView, cc_id, videoDetailDic[key]);
}

// Opens the comments of the row's item through the screen that shows the list. Each kind belongs
// to one screen class; the row finds the screen from its place in the responder chain and ignores
// the tap if the class differs.
void ListUniversalTableViewCell::commentAction() {
    auto owner = myViewModel.lock();
    RowItem row = rowItemOf(myDataList);
    // The lock keeps the view model alive for the rest of the tap.
    if (!owner || std::holds_alternative<std::monostate>(row)) return;
    std::string screenClass = std::holds_alternative<VideoPtr>(row)      ? "MovieListViewController"
                              : std::holds_alternative<PageFilePtr>(row) ? "SubscribeDetailViewController"
                              : std::holds_alternative<MaterialPtr>(row) ? "MyClassDetailViewController"
                                                                         : "DataListViewController";
    // A channel file shown by any list but the resource list has no screen to tell.
    if (std::holds_alternative<ChannelFilePtr>(row) && owner->className() != "DataViewModel") return;
    auto screen = responderOfType<ItemListScreen>(*this);
    if (!screen || screen->itemListClassName() != screenClass) return;
    // The screen gets the row, the item and a new interactive model before the command runs, and
    // the command's argument carries that same interactive model. indexPath must therefore match
    // the row's current place.
    screen->currentIndexPath = indexPath;
    screen->openedItem = myDataList.object();
    screen->interactiveModel = ViewInteractiveModel::initWithObject(myDataList.object());
    owner->commentCommand->execute(Value::Dictionary{{"dataListModel", myDataList},
                                                     {"interactiveModel", Value(screen->interactiveModel)}});
}

// Switches the item's favourite. It fills the request model, picks the method from the stored
// flag, and leaves the sending and the button to runFavourite. The outcome is then written to the
// model, where bindModel reads it the next time the item is shown.
void ListUniversalTableViewCell::collectAction() {
    auto owner = myViewModel.lock();
    RowItem row = rowItemOf(myDataList);
    if (!owner || std::holds_alternative<std::monostate>(row)) return;
    bool stored = std::visit(
        [&](const auto& m) {
            // The monostate case is ruled out above, but std::visit must compile for it, and it
            // has neither fields nor a stored flag.
            if constexpr (std::is_same_v<std::decay_t<decltype(m)>, std::monostate>) {
                return false;
            } else {
                ActionFields fields = actionFieldsOf(m);
                // The request model belongs to the view model, not to the row, so it can still
                // hold another item's values; the four fields and the method are set anew on each
                // tap.
                auto& request = *owner->collectRequestModel;
                request.code = fields.code;
                request.from = fields.from;
                request.fileId = fields.fileId;
                request.fileType = fields.fileType;
                return fieldNumber(m->hasStored) != 0;
            }
        },
        row);
    // 0 for an item already stored, 1 for one that isn't.
    owner->collectRequestModel->method = stored ? 0 : 1;
    RowItemActions::runFavourite(
        *owner->collectCommand, owner->collectRequestModel, collectBtn,
        [row](RowItemActions::Outcome outcome) {
            // The callback holds its own copy of the variant. The outcome thus reaches the item
            // that was tapped, even if the row has been bound to another one in the meantime.
            std::visit(
                [&](const auto& m) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(m)>, std::monostate>)
                        RowItemActions::storeFavourite(*m, outcome);
                },
                row);
        });
}

// Works like collectAction, but for praise: it has its own request model, command and flag, and
// reports to storePraise.
void ListUniversalTableViewCell::clickAction() {
    auto owner = myViewModel.lock();
    RowItem row = rowItemOf(myDataList);
    if (!owner || std::holds_alternative<std::monostate>(row)) return;
    bool praised = std::visit(
        [&](const auto& m) {
            if constexpr (std::is_same_v<std::decay_t<decltype(m)>, std::monostate>) {
                return false;
            } else {
                ActionFields fields = actionFieldsOf(m);
                auto& request = *owner->praiseRequestModel;
                // The same fields under other names: the file id, the file type and the source.
                // The class or channel code isn't sent with a praise.
                request.sourceid = fields.fileId;
                request.sourcefiletype = fields.fileType;
                request.attribute = fields.from;
                return fieldNumber(m->hasPraised) != 0;
            }
        },
        row);
    // Taken from the model's flag and not from the button's look: 0 if the item is already
    // praised, else 1.
    owner->praiseRequestModel->method = praised ? 0 : 1;
    RowItemActions::runPraise(
        *owner->clickCommand, owner->praiseRequestModel, clickBtn, [row](RowItemActions::Outcome outcome) {
            // Writes to the tapped item through the captured copy, not through myDataList, which
            // may have changed by then.
            std::visit(
                [&](const auto& m) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(m)>, std::monostate>)
                        RowItemActions::storePraise(*m, outcome);
                },
                row);
        });
}
