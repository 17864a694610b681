// Piped sessions that slide a slider, press the keyboard's delete key, read a typed quote one way,
// tell what the app handed to the rest of the phone, and print every line cut alike.
#include <gtest/gtest.h>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/ChatUI/ChatMessageCell.h"
#include "Platform/Terminal/PrintedLine.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UISlider.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITextField.h"
#include "TerminalScreenFixture.h"

namespace {

// Appends whole copies, so a character of several bytes is never split: 5000 times 名 is 5000
// characters in 15000 bytes. Zero times gives an empty string.
std::string repeated(const std::string& text, size_t times) {
    std::string all;
    for (size_t i = 0; i < times; ++i) all += text;
    return all;
}

// A conversation of one message, from `sender`, with a side index of `titles`.
class Conversation : public UITableViewDataSource {
public:
    Conversation(std::string sender, std::vector<std::string> titles)
        : sender_(std::move(sender)), titles_(std::move(titles)) {}

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 1; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath&) override {
        // The text belongs to the message and the sender's name to the model around it; both are
        // set before the cell is handed the model, so it has everything when it first lays itself
        // out.
        ChatMessage message;
        message.content = std::make_shared<ChatTextMessage>("你好");
        auto model = std::make_shared<ChatMessageModel>(message);
        model->senderName = sender_;
        auto cell = std::make_shared<ChatMessageBaseCell>(UITableViewCellStyle::Default, "message");
        cell->setDataModel(model);
        return cell;
    }
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override { return titles_; }

private:
    std::string sender_;
    std::vector<std::string> titles_;
};

// Sessions on a window that is already key and visible. The tests add their controls to it, pipe a
// script through run, and then read the transcript, the status and the controls themselves.
class TerminalKeysAndPhoneTest : public TerminalScreenFixture {
protected:
    void SetUp() override {
        // The base goes first, because the next line uses the window and this class makes none of
        // its own.
        TerminalScreenFixture::SetUp();
        window->makeKeyAndVisible();
    }

    // The placeholder is the name by which the commands find the field. Fields are 30 high, so two
    // at 100 and 200 do not overlap.
    std::shared_ptr<UITextField> addField(const std::string& placeholder, CGFloat y) {
        auto field = std::make_shared<UITextField>(CGRectMake(10, y, 300, 30));
        field->setPlaceholder(placeholder);
        window->addSubview(field);
        return field;
    }
};

}  // namespace

// Two slides that work and two that are refused share one session. The echo of the last is looked
// for after the third has failed, so a refusal must not end the session.
TEST_F(TerminalKeysAndPhoneTest, ASliderNamedByItsLabelOrAsSliderMovesWhereItIsSlid) {
    // Left without a label, so that the plain word "slider" has to name it.
    auto width = std::make_shared<UISlider>(CGRectMake(15, 300, 290, 20));
    std::vector<float> changes;
    // Capturing by reference holds because the session runs to its end inside this test, while the
    // slider and the list of changes still exist.
    width->addTarget(
        nullptr, [&](const auto&) { changes.push_back(width->value()); }, UIControlEventValueChanged);
    window->addSubview(width);
    auto volume = std::make_shared<UISlider>(CGRectMake(15, 400, 290, 20));
    volume->setAccessibilityLabel("音量");
    window->addSubview(volume);

    std::string transcript = run("slide slider 0.5\nslide 音量 2\nslide slider abc\nslide 亮度 0.3\n");

    EXPECT_EQ(status, 1);
    // Exactly one change: "slide slider abc" addresses the same slider and must not move it.
    EXPECT_EQ(changes, std::vector<float>{0.5f});
    EXPECT_EQ(volume->value(), 1) << "kept within its range";
    EXPECT_NE(shownAfterEcho(transcript, "slide slider 0.5").find("slider 0.5 of 0–1"), std::string::npos)
        << transcript;
    // Position 0 asks for the refusal to be the first thing after the echo, not just to appear
    // somewhere behind it.
    EXPECT_EQ(shownAfterEcho(transcript, "slide slider abc").find("! \"abc\" is no number\n"), 0u)
        << transcript;
    EXPECT_EQ(shownAfterEcho(transcript, "slide 亮度 0.3").find("! no slider \"亮度\" takes a finger\n"), 0u)
        << transcript;
}

TEST_F(TerminalKeysAndPhoneTest, TheDeleteKeyTakesTheLastCharacterOfTheNamedOrEditedField) {
    auto name = addField("请输入姓名", 100);
    auto code = addField("班级编号", 200);

    // The order matters: the empty name means the field being edited, which is the first one only
    // until the second type command moves the keyboard on.
    std::string transcript =
        run("type 请输入姓名 王小卡\ndelete \"\"\ntype 班级编号 C17\ndelete C17\ndelete 没有\n");

    EXPECT_EQ(status, 1);
    // One press takes a character and not a byte: 卡 is three bytes in UTF-8 and goes as a whole.
    EXPECT_EQ(name->text(), "王小");
    // By then the field shows C17, and that text names it in place of its placeholder.
    EXPECT_EQ(code->text(), "C1");
    // A name that names no field may be a secret, and is echoed as dots.
    EXPECT_EQ(shownAfterEcho(transcript, "delete ●●").find("! no field of that name takes the delete key\n"),
              0u)
        << transcript;
}

// The command's kav\"o\\2016 is read as the ten characters kav"o\2016, and the screen's line puts
// the two backslashes back in.
TEST_F(TerminalKeysAndPhoneTest, AQuoteOrBackslashTypedIntoAFieldShowsEscapedInItsLineAndIsWaitedFor) {
    addField("输入账号", 100);

    // What is waited for is written as a command writes it, and found as the screen quotes it.
    std::string transcript = run("type 输入账号 \"kav\\\"o\\\\2016\"\nwait \"kav\\\"o\\\\2016\"\n");

    // The status is what speaks for the wait command; the search below would be met by the typing
    // alone.
    EXPECT_EQ(status, 0) << transcript;
    EXPECT_NE(transcript.find("field \"kav\\\"o\\\\2016\" editing"), std::string::npos) << transcript;
}

TEST_F(TerminalKeysAndPhoneTest, WhatTheAppHandsToThePhoneIsToldOnALineOfItsOwn) {
    struct Case {
        const char* url;
        const char* told;
    } cases[] = {
        {"tel://4006060100", "phone: placed a call to 4006060100\n"},
        {"https://itunes.apple.com/cn/app/id1",
         "phone: opened the store page https://itunes.apple.com/cn/app/id1\n"},
        {"http://school.test/page", "phone: opened in the browser http://school.test/page\n"},
        {"kavoteacher://open", "phone: no app on the phone opens kavoteacher://open\n"},
    };
    std::string script;
    CGFloat y = 80;
    for (const Case& c : cases) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(10, y, 300, 40));
        // Buttons 40 high at steps of 50 leave 10 points between them, so a tap on one cannot land
        // on its neighbour.
        y += 50;
        button->setTitle(c.url, UIControlStateNormal);
        // A string for the handler to copy, since the tap comes long after this pass of the loop.
        std::string url = c.url;
        button->addTarget(
            nullptr, [url](const auto&) { UIApplication::sharedApplication().openURL(url); },
            UIControlEventTouchUpInside);
        window->addSubview(button);
        script += "tap " + url + "\n";
    }

    std::string transcript = run(script);

    // An address that no app opens is told but is no failure of the tap, so the status stays 0
    // with that case in the script.
    EXPECT_EQ(status, 0) << transcript;
    for (const Case& c : cases)
        EXPECT_EQ(shownAfterEcho(transcript, std::string("tap ") + c.url).find(c.told), 0u) << transcript;
}

// Two limits are at work. A text in quotes is cut to kLongestQuotedText characters inside its
// quotes, and the rest of its line goes on; the phone's line and the echo carry no quotes and are
// cut as a whole at kLongestLine.
TEST_F(TerminalKeysAndPhoneTest, EveryLineCutsItsLongTextsAlikeAndWhatFollowsThemStillShows) {
    const std::string title(10000, 'B');
    // A character of three bytes, so that a cut counted in bytes would leave too few of them and
    // fail the comparison.
    const std::string sender = repeated("名", 5000);
    // The short titles stand on both sides of the long one to show that the index goes on after a
    // cut.
    auto conversation = std::make_shared<Conversation>(sender, std::vector<std::string>{"A", title, "Z"});
    auto table = std::make_shared<UITableView>(CGRectMake(0, 64, 320, 300), UITableViewStyle::Plain);
    table->setDataSource(conversation);
    window->addSubview(table);
    const std::string page = "http://school.test/" + std::string(10000, 'p');
    auto share = UIButton::buttonWithType(UIButtonType::Custom);
    share->setFrame(CGRectMake(10, 400, 300, 40));
    share->setTitle("分享", UIControlStateNormal);
    share->addTarget(
        nullptr, [page](const auto&) { UIApplication::sharedApplication().openURL(page); },
        UIControlEventTouchUpInside);
    window->addSubview(share);
    // No control shows this text, so one tap yields both a long echo and a long refusal, and the
    // status of 1.
    const std::string missing(10000, 'x');

    std::string transcript = run("tap 分享\ntap " + missing + "\n");

    EXPECT_EQ(status, 1);
    const std::string cutTitle = std::string(kLongestQuotedText, 'B') + "…";
    const std::string cutSender = repeated("名", kLongestQuotedText) + "…";
    const std::string told = "phone: opened in the browser " + page;
    const std::string echo = "> tap " + missing;
    for (const std::string& line : {
             "table index \"A\" \"" + cutTitle + "\" \"Z\"\n",
             "message \"" + cutSender + "\": \"你好\"\n",
             told.substr(0, kLongestLine) + "…\n",
             echo.substr(0, kLongestLine) + "…\n",
             "! nothing that shows \"" + missing.substr(0, kLongestQuotedText) + "…\" takes a tap\n",
         }) {
        EXPECT_NE(transcript.find(line), std::string::npos) << line.substr(0, 80);
    }
    // A cut line could still stand beside a full one, so these two make sure that neither text is
    // printed whole anywhere.
    EXPECT_EQ(transcript.find(title), std::string::npos);
    EXPECT_EQ(transcript.find(sender), std::string::npos);
}
