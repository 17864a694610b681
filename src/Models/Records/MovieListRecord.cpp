/*
 * Builds the description of the cached video row, pairing an entity name with the record's data
 * members so that the store can work with them by attribute. The description is made on the first
 * call and handed out by reference from then on. `mergedModel()` collects its address together
 * with those of the other entities, which is how this record becomes part of the app's store.
 */
#include "Models/Records/MovieListRecord.h"

const EntityDescription& MovieListRecord::entityDescription() {
    // A function-local static is initialised once, even when two threads make the first call
    // together. The list covers all the data members the class declares, in another order than the
    // header, so a field added there needs an entry here or the description won't include it.
    static const EntityDescription entity = EntityDescription::describe<MovieListRecord>(
        "MovieListRecord", {STORE_ATTRIBUTE(MovieListRecord, myId),
                            STORE_ATTRIBUTE(MovieListRecord, attribute),
                            STORE_ATTRIBUTE(MovieListRecord, classcode),
                            STORE_ATTRIBUTE(MovieListRecord, classname),
                            STORE_ATTRIBUTE(MovieListRecord, createTime),
                            STORE_ATTRIBUTE(MovieListRecord, keyColor),
                            STORE_ATTRIBUTE(MovieListRecord, keyWord),
                            STORE_ATTRIBUTE(MovieListRecord, courseCode),
                            STORE_ATTRIBUTE(MovieListRecord, courseName),
                            STORE_ATTRIBUTE(MovieListRecord, videoUrl),
                            STORE_ATTRIBUTE(MovieListRecord, videoName),
                            STORE_ATTRIBUTE(MovieListRecord, subject),
                            STORE_ATTRIBUTE(MovieListRecord, videoId),
                            STORE_ATTRIBUTE(MovieListRecord, classVideoId),
                            STORE_ATTRIBUTE(MovieListRecord, commentedCount),
                            STORE_ATTRIBUTE(MovieListRecord, hasPraised),
                            STORE_ATTRIBUTE(MovieListRecord, hasStored),
                            STORE_ATTRIBUTE(MovieListRecord, id),
                            STORE_ATTRIBUTE(MovieListRecord, isView),
                            STORE_ATTRIBUTE(MovieListRecord, praisedCount),
                            STORE_ATTRIBUTE(MovieListRecord, limitViewCount),
                            STORE_ATTRIBUTE(MovieListRecord, myViewCount),
                            STORE_ATTRIBUTE(MovieListRecord, outOfCount),
                            STORE_ATTRIBUTE(MovieListRecord, schoolId),
                            STORE_ATTRIBUTE(MovieListRecord, storedCount),
                            STORE_ATTRIBUTE(MovieListRecord, viewCount),
                            STORE_ATTRIBUTE(MovieListRecord, imageUrl),
                            STORE_ATTRIBUTE(MovieListRecord, ccId),
                            STORE_ATTRIBUTE(MovieListRecord, requestTimeStamp)});
    // The reference stays valid until the program's statics are destroyed, so callers may keep its
    // address.
    return entity;
}
