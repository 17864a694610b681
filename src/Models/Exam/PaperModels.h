#pragma once

#include "Models/Exam/QuestionModels.h"

// A test's paper as the exam service sends it: the student's paper id (`Data`), the paper's
// outline (`Paper`, its parts `ListComposition`) and the parts with their questions (`List`).

class ListComposition : public ExamReplyModel {
public:
    Value partName;
    Value questionType;
    Value questionNum;

    std::string className() const override { return "ListComposition"; }

protected:
    const std::vector<Field>& fields() const override;
};

class Paper : public ExamReplyModel {
public:
    Value name;
    std::vector<std::shared_ptr<ListComposition>> listComposition;
    Value questionNum;

    std::string className() const override { return "Paper"; }

protected:
    const std::vector<Field>& fields() const override;
};

class List : public ExamReplyModel {
public:
    Value paperId;
    Value score;
    Value questionTypeName;
    Value listIdentifier;
    Value questionIds;
    Value questIds;
    Value partName;
    std::vector<std::shared_ptr<PaperQuestions>> paperQuestions;
    Value questionNum;
    Value questionType;

    std::string className() const override { return "List"; }

protected:
    const std::vector<Field>& fields() const override;
};

class Data : public ExamReplyModel {
public:
    Value examId;
    std::shared_ptr<Paper> paper;
    std::vector<std::shared_ptr<List>> list;

    std::string className() const override { return "Data"; }

protected:
    const std::vector<Field>& fields() const override;
};
