/*
 * Gathers the descriptions of the app's record types into the one model the Core Data stack is set
 * up with.
 */
#include "Models/Records/StoreModel.h"

#include "Models/Records/AccountRecord.h"
#include "Models/Records/CacheInfoRecord.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "Models/Records/MyClassRecord.h"
#include "Models/Records/MyClassmateRecord.h"
#include "Models/Records/MyCommentRecord.h"
#include "Models/Records/MyTeacherRecord.h"
#include "Models/Records/UserAnswerRecord.h"

CoreDataStack::Model mergedModel() {
    // The model holds addresses, not copies, so each description must outlive it; the
    // function-local statics behind them do. A new record type needs its include and an entry here
    // to belong to the store.
    return {&AccountRecord::entityDescription(),   &HomePageRecord::entityDescription(),
            &CacheInfoRecord::entityDescription(), &DataListRecord::entityDescription(),
            &MovieListRecord::entityDescription(), &ExamListRecord::entityDescription(),
            &MyClassRecord::entityDescription(),   &MyClassmateRecord::entityDescription(),
            &MyTeacherRecord::entityDescription(), &MyCommentRecord::entityDescription(),
            &UserAnswerRecord::entityDescription()};
}
