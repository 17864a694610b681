/*
 * Declares the holders for a question and what hangs on it. The base fills them through the table
 * that each class returns from `fields`, so a new member also needs an entry there to be read or
 * written. Nested models are held by shared pointer: copying the pointer shares the model, while
 * `copyOfModel` builds new ones.
 */
#pragma once

#include "Models/Exam/ExamReplyModel.h"

// The questions of a paper as the exam service sends them: each slot of a paper part
// (`PaperQuestions`) holds one `Question` with its `Answer`, its `Options` and its `Difficulty`.

class Answer : public ExamReplyModel {
public:
    Value answerIdentifier;
    Value answer;
    Value analysis;
    Value questionId;

    std::string className() const override { return "Answer"; }

protected:
    const std::vector<Field>& fields() const override;
};

class Options : public ExamReplyModel {
public:
    Value enterTime;
    Value optionsIdentifier;
    Value optionRank;
    Value questionId;
    Value userId;
    Value optionDesc;

    std::string className() const override { return "Options"; }

protected:
    const std::vector<Field>& fields() const override;
};

class Difficulty : public ExamReplyModel {
public:
    Value displayFlag;
    Value updateTime;
    Value dataType;
    Value difficultyIdentifier;
    Value enterTime;
    Value keyName;
    Value parentId;
    Value keyCode;
    Value keyShortDesc;
    Value orderNum;

    std::string className() const override { return "Difficulty"; }

protected:
    const std::vector<Field>& fields() const override;
};

class Question : public ExamReplyModel {
public:
    // Null until the question is filled from a dictionary, then set even when the reply has no
    // answer.
    std::shared_ptr<Answer> answer;
    // Empty when the key holds neither an array nor a dictionary. An empty list leaves its key out
    // on writing, so an empty array in a reply is not written back.
    std::vector<std::shared_ptr<Options>> options;
    Value questionType;
    Value questionIdentifier;
    Value enterTime;
    std::shared_ptr<Difficulty> difficulty;
    Value userId;
    Value picType;
    Value subjectContent;
    Value userName;
    Value questions;

    std::string className() const override { return "Question"; }

protected:
    const std::vector<Field>& fields() const override;
};

class PaperQuestions : public ExamReplyModel {
public:
    Value paperId;
    Value score;
    Value belongTo;
    Value paperQuestionsIdentifier;
    Value enterTime;
    // Null in a slot that was never filled from a dictionary.
    std::shared_ptr<Question> question;
    Value userId;
    Value questionId;
    Value questionType;
    Value compositionId;
    Value orderNum;

    std::string className() const override { return "PaperQuestions"; }

protected:
    const std::vector<Field>& fields() const override;
};
