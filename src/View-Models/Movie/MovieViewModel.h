#pragma once

#include <memory>
#include <string>
#include <vector>

#include "View-Models/BaseClass/StudyListViewModel.h"
#include "View-Models/Movie/VideoDetailTable.h"

class MovieListModel;

// The video list ("视频") that the study hub opens: class and channel videos, ten a page, each
// page shown only once the thumbnail lookup of every one of its videos has settled. A page of
// the unfiltered list then also joins the two-generation cache; pages served from the device
// bring their stored thumbnails. Each execution of a list command that reaches the lookups sends
// "请求成功", or "请求失败" when a lookup failed, before it completes.
class MovieViewModel : public StudyListViewModel {
public:
    using StudyListViewModel::StudyListViewModel;

    // The thumbnail table the rows read: video id text to "" (pending) or [thumbnail, player id].
    const Value& videoDetailDic() const { return videoDetails_->entries(); }
    // Type 5: every followed file loaded so far, published or not.
    Value responses = Value::Array{};
    // The last list request carried a file name or a subject; its pages never reach the cache.
    bool isSearch = false;

    Signal<Value> loadDataWithRequestModel(RequestModelPtr model) override;
    Signal<Value> loadSubscribeDataWithRequestModel(RequestModelPtr model) override;
    Signal<Value> loadDataWithNoBindRequestModel(RequestModelPtr model) override;
    // Rows served from the device bring their stored thumbnails into the table.
    void showStoredRows(std::vector<ObjectPtr> rows) override;

    std::string className() const override { return "MovieViewModel"; }

protected:
    ListKind listKind() const override;

private:
    using Videos = std::vector<std::shared_ptr<MovieListModel>>;

    Signal<Value> cachedPage(RequestModelPtr model);
    Signal<Value> filteredPage(RequestModelPtr model);
    // Looks up the page's thumbnails into its rows; a cached page then joins the cache.
    void lookUpVideos(const Videos& videos, bool cached, PagedListing::Asked asked,
                      Subscriber<Value> subscriber);
    // Runs `show` once every lookup of `ids` has settled, while the page `asked` still counts, then
    // ends the execution.
    void lookUp(const std::vector<std::string>& ids, VideoDetailTable::Answered answered,
                std::function<void(MovieViewModel&)> show, PagedListing::Asked asked,
                Subscriber<Value> subscriber);
    void append(const std::vector<ObjectPtr>& rows);

    std::shared_ptr<VideoDetailTable> videoDetails_ = std::make_shared<VideoDetailTable>();
};
