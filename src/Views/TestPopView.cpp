/*
 * Shows a paper's outline before a test starts and passes the paper on when the user begins. The
 * constructor builds the views and sends the request; a good reply fills the labels and the three
 * strings that the start button later gives to interBlock_. Until then that button does nothing,
 * and a refusal or a network error replaces the first line with its text.
 */
#include "Views/TestPopView.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Exam/PaperModels.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/SaturatingMath.h"

namespace {

constexpr CGFloat kTestPopWidth = 280;
constexpr CGFloat kTestPopHeight = 220;

}  // namespace

TestPopView::TestPopView(std::function<void()> cancelBlock, InterBlock interBlock, const Value& parameters)
    : UIView(CGRectMake(0, 0, kTestPopWidth, kTestPopHeight)),
      cancelBlock_(std::move(cancelBlock)),
      interBlock_(std::move(interBlock)) {
    setBackgroundColor(UIColor::whiteColor());
    layer().cornerRadius = 6;
    allCountLabel = std::make_shared<UILabel>(CGRectMake(16, 16, kTestPopWidth - 32, 24));
    addSubview(allCountLabel);
    detailLabel = std::make_shared<UILabel>(CGRectMake(16, 44, kTestPopWidth - 32, 120));
    detailLabel->setNumberOfLines(0);
    addSubview(detailLabel);
    cancelButton = UIButton::buttonWithType(UIButtonType::Custom);
    cancelButton->setFrame(CGRectMake(0, kTestPopHeight - 44, kTestPopWidth / 2, 44));
    cancelButton->setTitle("取消", UIControlStateNormal);
    cancelButton->addTarget(
        nullptr, [this](const std::shared_ptr<UIControl>&) { cancelClick(); }, UIControlEventTouchUpInside);
    addSubview(cancelButton);
    startButton = UIButton::buttonWithType(UIButtonType::Custom);
    startButton->setFrame(CGRectMake(kTestPopWidth / 2, kTestPopHeight - 44, kTestPopWidth / 2, 44));
    startButton->setTitle("开始测试", UIControlStateNormal);
    startButton->addTarget(
        nullptr, [this](const std::shared_ptr<UIControl>&) { scantronClick(); }, UIControlEventTouchUpInside);
    addSubview(startButton);
    // Comes last because the reply handlers write to the labels created above.
    requestPaper(parameters);
}

TestPopView::Outline TestPopView::outlineOfPaper(const Value& payload) {
    auto paper = modelObjectWithDictionary<Data>(payload)->paper;
    // A payload without a paper is treated as an empty one, so the parts loop simply finds
    // nothing.
    if (!paper) paper = std::make_shared<Paper>();
    Outline outline;
    outline.allCount = "共有" + paper->questionNum.string() + "道题，分别有：";
    // Added up from the parts, separately from the paper's own count in the first line. Parts of
    // 10 and 5 give two detail lines and a pageCount of "15". The saturating sum stops at the
    // integer limit instead of overflowing.
    int64_t total = 0;
    for (const auto& part : paper->listComposition) {
        if (!outline.detail.empty()) outline.detail += "\n";
        outline.detail += part->questionNum.string() + "道" + part->partName.string();
        total = saturatingAdd(total, part->questionNum.integer());
    }
    outline.pageCount = std::to_string(total);
    return outline;
}

void TestPopView::requestPaper(const Value& parameters) {
    // Without an "examID" nothing is requested, the labels stay blank and the start button stays
    // inactive.
    if (!parameters.isDictionary() || !parameters.dictionary().count("examID")) return;
    std::string testId = parameters["examID"].string();
    // alive_ is destroyed with the pop-up, so the weak copy tells whether `this` still exists. It
    // has to be tested before any member is touched, and holding a strong copy elsewhere would
    // defeat it.
    auto answered = [this, alive = std::weak_ptr<bool>(alive_)](int, int resultCode, const Value& message,
                                                                const Value& payload) {
        if (alive.expired()) return;
        // Only result code 1 carries a paper; for any other code the refusal is shown and
        // enabelNextButton stays as it was.
        if (resultCode != 1) {
            allCountLabel->setText(refusalText(message));
            return;
        }
        examID = modelObjectWithDictionary<Data>(payload)->examId.string();
        json = toPrettyJsonString(payload);
        Outline outline = outlineOfPaper(payload);
        allCountLabel->setText(outline.allCount);
        detailLabel->setText(outline.detail);
        pageCount = outline.pageCount;
        // Set after json, examID and pageCount are filled, so the start button cannot hand on a
        // half-loaded paper.
        enabelNextButton = true;
    };
    auto failed = [this, alive = std::weak_ptr<bool>(alive_)](int, const HttpError& error) {
        if (!alive.expired()) allCountLabel->setText(error.description);
    };
    if (parameters["userType"].integer() == AccountRecord::unboundType) {
        KAVOEngine::shareManager().gainExamPaperWithUserInfo(parameters["userInfo"], testId, answered,
                                                             failed);
    } else {
        KAVOEngine::shareManager().gainExamMyPaperWithUserInfo(parameters["userInfo"], testId, answered,
                                                               failed);
    }
}

void TestPopView::cancelClick() {
    if (cancelBlock_) cancelBlock_();
}

void TestPopView::scantronClick() {
    // A tap before the paper has loaded, or without a block, is ignored.
    if (enabelNextButton && interBlock_) interBlock_(json, examID, pageCount);
}
