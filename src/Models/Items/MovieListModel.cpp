/*
 * Builds the reply mapping of a video row once, on the first call, and hands out the same table
 * afterwards. listItemMapping combines the properties named here with its own, and
 * withCountsFromReply then makes null or textual counts readable as numbers.
 */
#include "Models/Items/MovieListModel.h"

#include "Models/Items/ModelTransformers.h"

// The last list names the properties that the reply must not fill.
const JsonModelMapping& MovieListModel::mapping() {
    static const JsonModelMapping table = withCountsFromReply(listItemMapping(
        {MODEL_PROPERTY(MovieListModel, videoId), MODEL_PROPERTY(MovieListModel, videoName),
         MODEL_PROPERTY(MovieListModel, videoUrl), MODEL_PROPERTY(MovieListModel, classVideoId),
         MODEL_PROPERTY(MovieListModel, courseCode), MODEL_PROPERTY(MovieListModel, courseName),
         MODEL_PROPERTY(MovieListModel, imageUrl), MODEL_PROPERTY(MovieListModel, ccId),
         MODEL_PROPERTY(MovieListModel, id), MODEL_PROPERTY(MovieListModel, schoolId),
         MODEL_PROPERTY(MovieListModel, viewCount), MODEL_PROPERTY(MovieListModel, limitViewCount),
         MODEL_PROPERTY(MovieListModel, myViewCount), MODEL_PROPERTY(MovieListModel, outOfCount),
         MODEL_PROPERTY(MovieListModel, isView)},
        {}, {"imageUrl", "ccId"}));
    return table;
}
