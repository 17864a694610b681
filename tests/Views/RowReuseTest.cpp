#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Models/Comment.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/ChatUI/ChatMessageCell.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UITableView.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/MovieDetailTableViewCell.h"
#include "Views/MyCollectionTableViewCell.h"
#include "Views/TestingTableViewCell.h"
#include "support/WidgetFixture.h"

namespace {

// One kind of item a row class shows, and how its list binds it into a row.
struct RowKind {
    std::string name;
    std::function<void(UITableViewCell& row, const NSIndexPath& indexPath)> bind;
};

// A list of one row that shows whichever kind it is told to, as the app's lists bind them.
class OneRowList : public Object, public UITableViewDataSource {
public:
    explicit OneRowList(std::string identifier) : identifier_(std::move(identifier)) {}

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 1; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                    const NSIndexPath& indexPath) override {
        auto row = table.dequeueReusableCellWithIdentifier(identifier_, indexPath);
        shown->bind(*row, indexPath);
        return row;
    }

    const RowKind* shown = nullptr;

private:
    std::string identifier_;
};

std::string colourText(const UIColor& colour) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f,%.3f", colour.red(), colour.green(), colour.blue(),
                  colour.alpha());
    return text;
}

std::string rectText(CGRect r) {
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g %gx%g", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// What the description leaves out but a later change of the row would bring out: each view's
// place, visibility, colours and layer, a label's text and colour, a picture's name, a control's
// states.
void writeState(const UIView& view, int depth, std::string& out) {
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + view.className() + " " + rectText(view.frame()) +
           (view.isHidden() ? " hidden" : "") + " alpha " + std::to_string(view.alpha()) + " bg " +
           colourText(view.backgroundColor()) + " layer " + std::to_string(view.layer().cornerRadius) + "/" +
           std::to_string(view.layer().borderWidth);
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        out += " text \"" + label->text() + "\" " + colourText(label->textColor());
    if (auto* image = dynamic_cast<const UIImageView*>(&view))
        out += " image \"" + (image->image() ? image->image()->name() : std::string()) + "\" url \"" +
               image->imageURL() + "\"";
    if (auto* control = dynamic_cast<const UIControl*>(&view))
        out += std::string(control->isEnabled() ? " enabled" : " disabled") +
               (control->isSelected() ? " selected" : "");
    out += "\n";
    for (const auto& child : view.subviews()) writeState(*child, depth + 1, out);
}

class RowReuseTest : public WidgetTest {
protected:
    // The row a list shows for `kind`: with `before` shown in the same row first, or in a list
    // that showed nothing else. Both the description a person reads and the views' state.
    template <class Row>
    std::string rowShowing(const RowKind& kind, const RowKind* before) {
        auto list = std::make_shared<OneRowList>("Row");
        auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568), UITableViewStyle::Plain);
        table->registerClass<Row>("Row");
        table->setRowHeight(160);
        window->addSubview(table);
        list->shown = before ? before : &kind;
        table->setDataSource(list);
        table->layoutIfNeeded();
        if (before) {
            list->shown = &kind;
            table->reloadData();
            table->layoutIfNeeded();
        }
        auto row = table->cellForRowAtIndexPath({0, 0});
        EXPECT_TRUE(row);
        if (!row) return "";
        ScreenDescription description;
        row->describeTree(description);
        std::string state;
        writeState(*row, 0, state);
        table->removeFromSuperview();
        return description.text() + state;
    }

    // Each kind shown after each other kind looks as it does in a list that showed nothing else.
    template <class Row>
    void expectEachKindShowsAsInAFreshList(const std::vector<RowKind>& kinds) {
        for (const RowKind& kind : kinds) {
            std::string fresh = rowShowing<Row>(kind, nullptr);
            for (const RowKind& before : kinds) {
                SCOPED_TRACE(before.name + " then " + kind.name);
                EXPECT_EQ(rowShowing<Row>(kind, &before), fresh);
            }
        }
    }
};

// The cover table of the lists that show videos: one video's lookup still under way, one answered
// without a cover.
const Value kCovers = Value::Dictionary{{"v-class", ""}, {"52", Value::Array{Value(), "cc-52"}}};

template <class Item>
RowKind studyKind(std::string name, std::shared_ptr<Item> item) {
    return {std::move(name), [item](UITableViewCell& row, const NSIndexPath& indexPath) {
                auto& study = dynamic_cast<ListUniversalTableViewCell&>(row);
                study.setMyViewModel(nullptr);
                study.bindModel(Value(ObjectPtr(item)));
                study.setIndexPath(indexPath);
                study.setVideoInfo(kCovers);
            }};
}

std::shared_ptr<DataListModel> resource(const char* attribute) {
    auto m = std::make_shared<DataListModel>();
    m->attribute = attribute;
    m->classname = "高一数学提高班";
    m->resourceName = "函数讲义";
    m->resourceExtension = "pdf";
    m->createTime = "2016-03-01 08:00:00";
    m->keyColor = "3";
    m->keyWord = "数";
    m->viewCount = 12;
    m->commentedCount = 4;
    m->praisedCount = 6;
    m->hasPraised = 1;
    m->hasStored = 1;
    m->isRead = 1;
    return m;
}

std::shared_ptr<MovieListModel> video(const char* attribute) {
    auto m = std::make_shared<MovieListModel>();
    m->attribute = attribute;
    m->videoId = std::string("v-") + attribute;
    m->videoName = "牛顿第一定律";
    m->classname = "高一物理同步班";
    m->createTime = "2016-02-01 08:00:00";
    m->keyColor = "5";
    m->keyWord = "物";
    m->viewCount = 30;
    m->limitViewCount = 5;
    m->myViewCount = 1;
    m->commentedCount = 2;
    m->praisedCount = 3;
    return m;
}

template <class File>
std::shared_ptr<File> file(int64_t fileType) {
    auto m = std::make_shared<File>();
    m->fileId = 50 + fileType;
    m->fileType = fileType;
    m->fileName = "受力分析专题" + std::to_string(fileType);
    m->extenName = "doc";
    m->viewCount = 8;
    m->limitViewCount = 9;
    m->myViewCount = 2;
    m->commentedCount = 1;
    m->praisedCount = 4;
    m->isView = fileType == 1 ? 1 : 0;
    return m;
}

std::shared_ptr<DataWithNoBindModel> channelFile(int64_t fileType) {
    auto m = file<DataWithNoBindModel>(fileType);
    m->name = "物理名师订阅号";
    m->shareTime = "2016-03-02 08:00:00";
    m->keyColor = 2;
    m->keyWord = "高物";
    return m;
}

std::shared_ptr<SubscribeDetailModel> pageFile(int64_t fileType) {
    auto m = file<SubscribeDetailModel>(fileType);
    m->shareTime = "2016-03-03 08:00:00";
    m->keyColor = 7;
    m->keyWord = "化";
    m->endDate = "2016-03-15 22:00:00";
    return m;
}

std::shared_ptr<MyClassDetailModel> material(int64_t fileType) {
    auto m = file<MyClassDetailModel>(fileType);
    m->createTime = "2016-03-04 08:00:00";
    m->endDate = "2016-03-15 22:00:00";
    return m;
}

std::shared_ptr<ExamListModel> exam(const char* attribute) {
    auto m = std::make_shared<ExamListModel>();
    m->attribute = attribute;
    m->examName = "力学小测";
    m->classname = "高一物理同步班";
    m->beginDate = "2016-03-01 08:00:00";
    m->endDate = "2016-03-15 22:00:00";
    m->keyColor = "4";
    m->keyWord = "物";
    m->isRead = "1";
    m->commentedCount = 3;
    return m;
}

std::shared_ptr<MyFileStore> favourite(int64_t fileType, const char* attribute) {
    auto m = std::make_shared<MyFileStore>();
    m->fileType = fileType;
    m->attribute = attribute;
    m->fileId = "6" + std::to_string(fileType);
    m->fileName = "牛顿定律" + std::to_string(fileType);
    m->itemClassName = "高一物理提高班";
    m->subscribedName = "物理频道";
    m->keyWord = "物";
    m->keyColor = "10";
    m->fileExt = "pdf";
    m->createdDate = "2016-03-01 08:00:00";
    m->endDate = "2016-03-15 22:00:00";
    m->viewCount = 7;
    m->isView = fileType == 2 ? 1 : 0;
    return m;
}

TEST_F(RowReuseTest, TheStudyRowShowsEachKindAsAFreshRowDoes) {
    expectEachKindShowsAsInAFreshList<ListUniversalTableViewCell>({
        studyKind("class resource", resource("class")),
        studyKind("channel resource", resource("subscription")),
        studyKind("class video", video("class")),
        studyKind("channel video", video("subscription")),
        studyKind("channel document without a student code", channelFile(1)),
        studyKind("channel video without a student code", channelFile(2)),
        studyKind("channel page document", pageFile(1)),
        studyKind("channel page video", pageFile(2)),
        studyKind("channel page test", pageFile(3)),
        studyKind("class document", material(1)),
        studyKind("class video material", material(2)),
        studyKind("class test", material(3)),
        studyKind("something else", std::make_shared<Comment>()),
    });
}

TEST_F(RowReuseTest, TheTestRowShowsEachKindAsAFreshRowDoes) {
    auto kind = [](std::string name, ObjectPtr item) {
        return RowKind{std::move(name), [item](UITableViewCell& row, const NSIndexPath& indexPath) {
                           auto& test = dynamic_cast<TestingTableViewCell&>(row);
                           test.indexPath = indexPath;
                           test.bindModel(Value(item));
                       }};
    };
    expectEachKindShowsAsInAFreshList<TestingTableViewCell>({
        kind("class test", exam("class")),
        kind("channel test", exam("subscription")),
        kind("channel test without a student code", channelFile(3)),
        kind("channel page test", pageFile(3)),
        kind("class material test", material(3)),
        kind("favourite test", favourite(3, "subscription")),
        kind("something else", std::make_shared<Comment>()),
    });
}

TEST_F(RowReuseTest, TheFavouritesRowShowsEachKindAsAFreshRowDoes) {
    auto kind = [](std::string name, std::shared_ptr<MyFileStore> item) {
        return RowKind{std::move(name), [item](UITableViewCell& row, const NSIndexPath&) {
                           auto& stored = dynamic_cast<MyCollectionTableViewCell&>(row);
                           stored.setMyFileStore(item);
                           if (item->fileType == 2)
                               stored.setVideoInfo(Value::Dictionary{{*item->fileId, ""}});
                       }};
    };
    expectEachKindShowsAsInAFreshList<MyCollectionTableViewCell>({
        kind("class document", favourite(1, "class")),
        kind("channel document", favourite(1, "subscription")),
        kind("class video", favourite(2, "class")),
        kind("channel video", favourite(2, "subscription")),
    });
}

TEST_F(RowReuseTest, TheCommentRowShowsEachCommentAsAFreshRowDoes) {
    auto kind = [](std::string name, Value row) {
        auto comment = JsonModel::modelOfClass<Comment>(row);
        return RowKind{std::move(name), [comment](UITableViewCell& cell, const NSIndexPath&) {
                           dynamic_cast<MovieDetailTableViewCell&>(cell).setCommentAll(
                               comment, UIImage::imageNamed("icon_portrait"));
                       }};
    };
    expectEachKindShowsAsInAFreshList<MovieDetailTableViewCell>({
        kind("comment", Value::Dictionary{{"Id", 7},
                                          {"UserName", "王芳"},
                                          {"Comment", "讲得清楚"},
                                          {"CreateTime", "2016-03-01 08:00:00"},
                                          {"HeaderUrl", "http://127.0.0.1:1/7.png"}}),
        kind("reply", Value::Dictionary{{"Id", 8},
                                        {"UserName", "李雷"},
                                        {"Comment", "同意"},
                                        {"ReplyTo", "王芳"},
                                        {"CreateTime", "2016-03-02 08:00:00"}}),
    });
}

TEST_F(RowReuseTest, TheChatMessageRowShowsEachMessageAsAFreshRowDoes) {
    auto kind = [](std::string name, std::shared_ptr<ChatMessageContent> content, ChatMessageDirection direction,
                   ChatSentStatus status) {
        ChatMessage message;
        message.content = std::move(content);
        message.messageDirection = direction;
        message.sentStatus = status;
        auto model = std::make_shared<ChatMessageModel>(message);
        model->senderName = "李老师";
        model->portraitUri = "http://127.0.0.1:1/li.png";
        return RowKind{std::move(name), [model](UITableViewCell& row, const NSIndexPath&) {
                           dynamic_cast<ChatDefaultMessageCell&>(row).setDataModel(model);
                       }};
    };
    auto picture = std::make_shared<ChatImageMessage>();
    picture->imageUri = "http://127.0.0.1:1/board.png";
    expectEachKindShowsAsInAFreshList<ChatDefaultMessageCell>({
        kind("received text", std::make_shared<ChatTextMessage>("明天交作业"), ChatMessageDirection::Receive,
             ChatSentStatus::Sent),
        kind("sent text that failed", std::make_shared<ChatTextMessage>("好的"), ChatMessageDirection::Send,
             ChatSentStatus::Failed),
        kind("received picture", picture, ChatMessageDirection::Receive, ChatSentStatus::Sent),
        kind("sent picture on its way", picture, ChatMessageDirection::Send, ChatSentStatus::Sending),
    });
}

}  // namespace
