/*
 * Describes a saved test answer to the store, with a single description built on first use.
 */
#include "Models/Records/UserAnswerRecord.h"

const EntityDescription& UserAnswerRecord::entityDescription() {
    // The attribute names keep their underscores because they are the member names; `user_id` is
    // also the one `ownerAttribute` gives as owner.
    static const EntityDescription entity = EntityDescription::describe<UserAnswerRecord>(
        "UserAnswerRecord",
        {STORE_ATTRIBUTE(UserAnswerRecord, question_id), STORE_ATTRIBUTE(UserAnswerRecord, test_id),
         STORE_ATTRIBUTE(UserAnswerRecord, answer), STORE_ATTRIBUTE(UserAnswerRecord, enter_time),
         STORE_ATTRIBUTE(UserAnswerRecord, question_type), STORE_ATTRIBUTE(UserAnswerRecord, paper_id),
         STORE_ATTRIBUTE(UserAnswerRecord, exam_id), STORE_ATTRIBUTE(UserAnswerRecord, right_answer),
         STORE_ATTRIBUTE(UserAnswerRecord, score), STORE_ATTRIBUTE(UserAnswerRecord, state_time),
         STORE_ATTRIBUTE(UserAnswerRecord, user_id)});
    return entity;
}
