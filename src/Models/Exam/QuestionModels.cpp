/*
 * Maps the JSON keys of a paper's questions to members. Filling a `PaperQuestions` builds its
 * `Question`, which in turn fills its answer, options and difficulty through their own tables, and
 * writing back descends the same way. The tables hold no state of a model, so they are shared by
 * all instances.
 */
#include "Models/Exam/QuestionModels.h"

const std::vector<ExamReplyModel::Field>& Answer::fields() const {
    // Each entry casts the model to the class named in its member pointer. A table may therefore
    // name only members of its own class: a member of another model would compile, but reading
    // through it is undefined behaviour.
    static const std::vector<Field> table = {
        field("id", &Answer::answerIdentifier), field("answer", &Answer::answer),
        field("analysis", &Answer::analysis), field("question_id", &Answer::questionId)};
    return table;
}

const std::vector<ExamReplyModel::Field>& Options::fields() const {
    // These are plain values, so a number stays a number and a text stays a text when the option
    // is written back.
    static const std::vector<Field> table = {
        field("enter_time", &Options::enterTime),   field("id", &Options::optionsIdentifier),
        field("option_rank", &Options::optionRank), field("question_id", &Options::questionId),
        field("user_id", &Options::userId),         field("option_desc", &Options::optionDesc)};
    return table;
}

const std::vector<ExamReplyModel::Field>& Difficulty::fields() const {
    // The order of the entries does not matter to reading, as each looks up its own key. A key
    // should appear once: on writing, a second entry with the same key would replace the value of
    // the first.
    static const std::vector<Field> table = {
        field("display_flag", &Difficulty::displayFlag),    field("update_time", &Difficulty::updateTime),
        field("data_type", &Difficulty::dataType),          field("id", &Difficulty::difficultyIdentifier),
        field("enter_time", &Difficulty::enterTime),        field("key_name", &Difficulty::keyName),
        field("parent_id", &Difficulty::parentId),          field("key_code", &Difficulty::keyCode),
        field("key_short_desc", &Difficulty::keyShortDesc), field("order_num", &Difficulty::orderNum)};
    return table;
}

const std::vector<ExamReplyModel::Field>& Question::fields() const {
    // Elements of "options" that are no dictionaries are dropped, so [{"id": 1}, null, {"id": 2}]
    // gives two options. "questions" is bound to a plain value: whatever it holds is kept unparsed
    // and no models are built from it.
    static const std::vector<Field> table = {field("answer", &Question::answer),
                                             field("options", &Question::options),
                                             field("question_type", &Question::questionType),
                                             field("id", &Question::questionIdentifier),
                                             field("enter_time", &Question::enterTime),
                                             field("difficulty", &Question::difficulty),
                                             field("user_id", &Question::userId),
                                             field("pic_type", &Question::picType),
                                             field("subject_content", &Question::subjectContent),
                                             field("user_name", &Question::userName),
                                             field("questions", &Question::questions)};
    return table;
}

const std::vector<ExamReplyModel::Field>& PaperQuestions::fields() const {
    // If "question" holds no dictionary, the nested `Question` is created but its filling returns
    // before any entry runs. Its `answer` and `difficulty` are then null pointers, unlike those of
    // a question filled from a dictionary.
    static const std::vector<Field> table = {field("paper_id", &PaperQuestions::paperId),
                                             field("score", &PaperQuestions::score),
                                             field("belong_to", &PaperQuestions::belongTo),
                                             field("id", &PaperQuestions::paperQuestionsIdentifier),
                                             field("enter_time", &PaperQuestions::enterTime),
                                             field("question", &PaperQuestions::question),
                                             field("user_id", &PaperQuestions::userId),
                                             field("question_id", &PaperQuestions::questionId),
                                             field("question_type", &PaperQuestions::questionType),
                                             field("composition_id", &PaperQuestions::compositionId),
                                             field("order_num", &PaperQuestions::orderNum)};
    return table;
}
