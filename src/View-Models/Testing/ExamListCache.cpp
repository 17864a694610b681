/*
 * Describes the test list to the two-generation cache and switches on two options concerning the
 * previous generation.
 */
#include "View-Models/Testing/ExamListCache.h"

#include "Models/Items/ExamListModel.h"
#include "Models/Records/ExamListRecord.h"

KAVOListCacheRoles examListCacheRoles() {
    // An exam without an id yields a null Value from the lambda.
    auto roles = listCacheRolesOf<ExamListRecord, ExamListModel>(
        "examId", &CacheInfoRecord::examLastTimeStamp, &CacheInfoRecord::examCurrentTimeStamp,
        [](const ExamListModel& exam) { return exam.examId ? Value(*exam.examId) : Value(); });
    roles.topUpWhenPreviousHoldsMore = true;
    roles.askAfterPreviousGenerationPage = true;
    return roles;
}
