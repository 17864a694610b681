/*
 * Gives the shared study list what is particular to videos: its labels, cache roles and message
 * fields, and the step that readies stored rows for display.
 */
#include "View-Models/Movie/MovieViewModel.h"

#include "Models/Items/MovieListModel.h"
#include "View-Models/Movie/MovieListCache.h"

StudyListViewModel::ListKind MovieViewModel::listKind() const {
    return {.title = "视频",
            .cacheRoles = movieListCacheRoles(),
            .isRead = "2",
            .nameKey = "VideoName",
            .message = &HomePageRecord::videoMessage,
            .time = &HomePageRecord::videoTime,
            .count = &HomePageRecord::videoCount};
}

void MovieViewModel::showStoredRows(std::vector<ObjectPtr> rows) {
    // Starts after the rows already shown: with 10 shown and 20 given, only indexes 10 to 19 enter
    // the table.
    for (size_t i = tempDataList.size(); i < rows.size(); ++i) {
        auto video = std::dynamic_pointer_cast<MovieListModel>(rows[i]);
        if (!video || !video->videoId) continue;
        // A row stored without its thumbnail shows as one whose lookup gave none.
        videoDetails_->setPair(*video->videoId,
                               Value::Array{video->imageUrl.value_or("1"), video->ccId.value_or("")});
    }
    tempDataList = std::move(rows);
    publish();
}
