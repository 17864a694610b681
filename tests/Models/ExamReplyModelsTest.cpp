/*
 * Checks the nested models of an exam paper, which keep reply values as Value in the kind they
 * were sent. The tests build models with modelObjectWithDictionary, walk from the paper through
 * its list and questions down to the options, and turn them back with dictionaryRepresentation.
 * Null values, options of an unexpected shape, the round trip and the independence of a copy are
 * covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Models/Exam/PaperModels.h"

namespace {

// One reply with every level filled. question_num is the number 20 in one place and the text "15"
// in another, so turning either into the other kind would show. update_time holds a list and
// "questions" a free dictionary, to give the round trip values that are not plain text or numbers.
Value fullPaper() {
    Value options =
        Value::Array{Value::Dictionary{{"id", 11}, {"option_rank", 1}, {"option_desc", "增函数"}},
                     Value::Dictionary{{"id", 12}, {"option_rank", 2}, {"option_desc", "减函数"}}};
    Value question = Value::Dictionary{
        {"id", 1},
        {"subject_content", "函数 y=2x 在 R 上是"},
        {"options", options},
        {"answer", Value::Dictionary{{"id", 5}, {"answer", "A"}, {"analysis", "斜率为正"}}},
        {"difficulty", Value::Dictionary{{"key_name", "容易"}, {"update_time", Value::Array{2016, 3}}}},
        {"questions", Value::Dictionary{{"any", "value"}}}};
    return Value::Dictionary{
        {"exam_id", "ME801"},
        {"paper",
         Value::Dictionary{{"name", "单元测试卷"},
                           {"question_num", 20},
                           {"list_composition", Value::Array{Value::Dictionary{{"part_name", "单选题"},
                                                                               {"question_num", "15"}}}}}},
        {"list", Value::Array{Value::Dictionary{
                     {"part_name", "单选题"},
                     {"paperQuestions", Value::Array{Value::Dictionary{
                                            {"question_id", 1}, {"score", 5}, {"question", question}}}}}}}};
}

TEST(ExamReplyModelsTest, ValuesStayAsSentAndNullIsNoValue) {
    auto paper = modelObjectWithDictionary<Data>(fullPaper());
    EXPECT_EQ(paper->examId, Value("ME801"));
    ASSERT_TRUE(paper->paper);
    EXPECT_EQ(paper->paper->questionNum, Value(20)) << "a number stays a number";
    // The sizes are asserted, not just expected, because the next lines index into these lists and
    // a short one would be read out of bounds.
    ASSERT_EQ(paper->list.size(), 1u);
    ASSERT_EQ(paper->list[0]->paperQuestions.size(), 1u);
    auto question = paper->list[0]->paperQuestions[0]->question;
    ASSERT_TRUE(question);
    ASSERT_EQ(question->options.size(), 2u);
    EXPECT_EQ(question->options[1]->optionDesc, Value("减函数"));
    EXPECT_EQ(question->answer->answer, Value("A"));

    // A null score stays a null Value and its key is dropped when the model is written back. A
    // null question still yields a model, but one whose representation is empty, so testing the
    // pointer does not tell whether a question was sent.
    auto nulls = modelObjectWithDictionary<PaperQuestions>(
        Value::Dictionary{{"score", Value()}, {"question_id", 3}, {"question", Value()}});
    EXPECT_TRUE(nulls->score.isNull());
    ASSERT_TRUE(nulls->question) << "a nested model exists without a dictionary";
    EXPECT_TRUE(nulls->question->dictionaryRepresentation().dictionary().empty());
    EXPECT_FALSE(nulls->dictionaryRepresentation().contains("score")) << "no value, no key";
    // Input that is no dictionary at all also gives an empty model, not a null pointer.
    EXPECT_TRUE(modelObjectWithDictionary<Question>(Value("not a question"))
                    ->dictionaryRepresentation()
                    .dictionary()
                    .empty());
}

TEST(ExamReplyModelsTest, OptionsAreTheDictionariesOfAListOrOneObject) {
    struct Case {
        const char* name;
        Value options;
        std::vector<std::string> descriptions;
    };
    // A lone object counts as a list of one. In a list, the text and the null are skipped and the
    // dictionaries keep their order, so four elements give two options. A plain text gives none.
    const std::vector<Case> cases = {
        {"one object", Value::Dictionary{{"option_desc", "对"}}, {"对"}},
        {"a list with other elements",
         Value::Array{Value::Dictionary{{"option_desc", "对"}}, Value("错"), Value(),
                      Value::Dictionary{{"option_desc", "不确定"}}},
         {"对", "不确定"}},
        {"a text", Value("对"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto question = modelObjectWithDictionary<Question>(Value::Dictionary{{"options", c.options}});
        std::vector<std::string> descriptions;
        for (const auto& option : question->options) descriptions.push_back(option->optionDesc.string());
        EXPECT_EQ(descriptions, c.descriptions);
    }
}

TEST(ExamReplyModelsTest, ARepresentationBuildsTheSameModelAgain) {
    auto paper = modelObjectWithDictionary<Data>(fullPaper());
    Value representation = paper->dictionaryRepresentation();
    // The second representation is compared with the first, which proves that building from a
    // representation loses nothing that the first pass kept. The next check looks at one deep
    // value directly, since a value dropped in both passes would still compare equal.
    EXPECT_EQ(modelObjectWithDictionary<Data>(representation)->dictionaryRepresentation(), representation);
    EXPECT_EQ(representation["list"][0]["paperQuestions"][0]["question"]["difficulty"]["update_time"],
              Value(Value::Array{2016, 3}));

    // The change is made at the deepest level on purpose: a copy that shared any list or nested
    // model on the way down would change the original's first option too.
    auto copy = copyOfModel(*paper);
    copy->list[0]->paperQuestions[0]->question->options[0]->optionDesc = "改过";
    EXPECT_EQ(paper->list[0]->paperQuestions[0]->question->options[0]->optionDesc, Value("增函数"))
        << "the copy holds its own values";
}

}  // namespace
