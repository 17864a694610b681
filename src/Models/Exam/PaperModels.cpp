/*
 * Binds the JSON keys of a paper reply to members, with one table per model. The base class walks
 * a table both to fill a model from a dictionary and to write it back, so a single entry serves
 * both directions. The type of the member picks the overload of `field`, which decides whether a
 * value is stored as it is, built into a nested model or built into a list of models.
 */
#include "Models/Exam/PaperModels.h"

const std::vector<ExamReplyModel::Field>& ListComposition::fields() const {
    // Built on the first call and shared by all instances, since an entry holds a member pointer
    // and no object.
    static const std::vector<Field> table = {field("part_name", &ListComposition::partName),
                                             field("question_type", &ListComposition::questionType),
                                             field("question_num", &ListComposition::questionNum)};
    return table;
}

const std::vector<ExamReplyModel::Field>& Paper::fields() const {
    static const std::vector<Field> table = {field("name", &Paper::name),
                                             field("list_composition", &Paper::listComposition),
                                             field("question_num", &Paper::questionNum)};
    return table;
}

const std::vector<ExamReplyModel::Field>& List::fields() const {
    static const std::vector<Field> table = {field("paper_id", &List::paperId),
                                             field("score", &List::score),
                                             field("questionTypeName", &List::questionTypeName),
                                             field("id", &List::listIdentifier),
                                             field("questionIds", &List::questionIds),
                                             field("questIds", &List::questIds),
                                             field("part_name", &List::partName),
                                             field("paperQuestions", &List::paperQuestions),
                                             field("question_num", &List::questionNum),
                                             field("question_type", &List::questionType)};
    return table;
}

const std::vector<ExamReplyModel::Field>& Data::fields() const {
    // A lone dictionary under "list" gives a list of one. Without a "paper" dictionary `paper`
    // still points to a model, one without values.
    static const std::vector<Field> table = {field("exam_id", &Data::examId), field("paper", &Data::paper),
                                             field("list", &Data::list)};
    return table;
}
