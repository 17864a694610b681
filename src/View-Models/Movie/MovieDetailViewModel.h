#pragma once

#include <map>
#include <memory>
#include <string>

#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/UIKit/UIImage.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The video page, made with {"movieDetailModel": what it plays, "interactiveModel": the counters
// that travel with the item}; the opener then sets `from`, `resourceImage`, `className` and
// perhaps `videoId`. It looks the player's video id up, loads the comments page by page with one
// portrait address per author, sends comments and replies, and writes the view log with its
// effects on the counters and the cached video row.
class MovieDetailViewModel : public KAVOViewModel {
public:
    MovieDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    std::shared_ptr<MovieDetailModel> movieDetailModel;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;
    // "class" or "subscription": which view log the page writes and whether it shares.
    std::string from;
    // The player's video id: the opener's, then the lookup's ("" after a refused lookup).
    std::string videoId;
    std::shared_ptr<UIImage> resourceImage;
    // The class or channel name for sharing (`className` in the pages' terms).
    std::string itemClassName;
    std::shared_ptr<DiscussRequestModel> discussRequestModel;
    // The comment rows of every page loaded so far, in reply order.
    Value::Array responses;
    // The rows as last published; every change republishes `dataSource`.
    Property<Value> dataList;
    // The table's data: none, or one section of the comment rows.
    Property<Value> dataSource;
    // Portrait address by user id, asked once per user for the life of the page.
    std::map<std::string, std::string> userPortraitDic;
    // 1 while the latest later page came back empty; a page with rows clears it.
    int64_t haveNoMoreDataTip = 0;
    // Set while the last comment page asked for came to nothing: no 暂无评论 then.
    Property<bool> commentsFailed{false};
    // The id of the class view record the view log made.
    std::string viewHistoryId;

    // Input ignored: loads the comment page that `discussRequestModel` names.
    std::shared_ptr<Command> requestDataCommand;
    std::shared_ptr<Command> requestVideoDetailInfoCommand;
    // Input {"commentValue": text, "parentId": the answered comment's id, "0" for a top-level one};
    // completes once the school has taken the comment, fails (after saying so) when it has not.
    std::shared_ptr<Command> sendCommentCommand;
    // The view log.
    std::shared_ptr<Command> requestResourceReadCommand;

    // One section of the comment rows (dictionaries of the comment service, with "HeaderUrl"), or
    // none for no rows value.
    static Value dataSourceWithDataList(const Value& rows);

    Signal<Value> requestResourceReadWithSchoolId(const std::string& schoolId,
                                                  const std::string& classVideoId,
                                                  const std::string& studentCode,
                                                  const std::string& fromSource,
                                                  const std::string& studentname);
    Signal<Value> requestSubscribeResourceReadWithUserId(const std::string& userId,
                                                         const std::string& userType,
                                                         const std::string& subFileId);

    std::string className() const override { return "MovieDetailViewModel"; }

protected:
    void initialize() override;

private:
    Signal<Value> loadData();
    Signal<Value> loadVideoDetailInfo();
    // Ends once the school has taken the comment; fails when it has not.
    Signal<Value> sendComment(const std::string& text, const std::string& parentId);
    // A page the service gave: its rows, or the end of the list.
    void takeCommentPage(int64_t count, const Value& rows, const Subscriber<Value>& subscriber);
    // Gives each row its author's portrait address, then publishes all rows loaded.
    void loadPortraitUrl(const Value& rows);
    void reducePageIndex();
    Signal<Value> viewLog();
    void viewLogAccepted(const std::string& classVideoId, const Value& payload, bool classLog);
};
