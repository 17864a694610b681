/*
 * Drives text fields, a text view and search bars the way a typing user would, then checks the
 * resulting text and the delegate calls, control events and notifications that came with it. The
 * delegates defined here write what they hear into vectors in call order, and the tests compare
 * those vectors or pick entries by position. The fixture supplies a visible window, because a
 * field without one refuses to edit, and gives up the first responder after each test. typeText
 * begins editing by itself and feeds characters singly; insertText is used on an input that is
 * already editing and hands over whole runs of text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIKeyboard.h"
#include "Platform/UIKit/UIKeyboardNotifications.h"
#include "Platform/UIKit/UISearchBar.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UITextFieldNotifications.h"
#include "Platform/UIKit/UITextView.h"
#include "Platform/UIKit/UIWindow.h"

using namespace std::chrono_literals;

namespace {

// A verification-code field's delegate: digits only, at most six, and the log of what it heard.
class CodeFieldDelegate : public UITextFieldDelegate {
public:
    // Order matters: tests read entries by index or skip the first two, which are the begin
    // question and its confirmation.
    std::vector<std::string> log;
    // Tests flip these two switches while the field already holds the delegate, so the next
    // question gets the new answer.
    bool allowBegin = true;
    bool allowEnd = true;

    bool textFieldShouldBeginEditing(UITextField&) override {
        log.push_back("should begin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(UITextField&) override { log.push_back("did begin"); }
    bool textFieldShouldEndEditing(UITextField&) override {
        log.push_back("should end");
        return allowEnd;
    }
    void textFieldDidEndEditing(UITextField&) override { log.push_back("did end"); }
    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                const std::string& string) override {
        // Logged before any check, so refused edits show up as well as accepted ones.
        log.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) +
                      " \"" + string + "\"");
        // The limit is judged on the text as it would become, not on the input alone. Deleting
        // from a full field therefore passes: "123456" with 5+1 replaced by "" has length 5.
        std::string result = stringByReplacingCharactersInRange(field.text(), range, string);
        if (utf16Length(result) > 6) return false;
        // One character that is no digit refuses the whole string. An empty string, which is how a
        // deletion arrives, skips the loop and is accepted.
        for (char c : string) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    }
    // True does not end the editing by itself; that also takes a target for Did End On Exit, as
    // the return key test shows.
    bool textFieldShouldReturn(UITextField&) override {
        log.push_back("return");
        return true;
    }
};

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override { window->makeKeyAndVisible(); }
    void TearDown() override {
        // The first responder is reached through a static call rather than through the window, so
        // a test that stops in mid-edit must let go of it here before the next one starts.
        if (auto responder = UIResponder::currentFirstResponder()) responder->resignFirstResponder();
    }

    // Hands back the pointer it was given, so a view can be created, put in the window and named
    // in one statement. The window holds the view too until removeFromSuperview.
    template <class View>
    std::shared_ptr<View> onScreen(std::shared_ptr<View> view) {
        window->addSubview(view);
        return view;
    }

    // Walks just the subtree of the given view, so other views in the window do not get into the
    // expected text.
    std::string describe(const UIView& view) {
        ScreenDescription description;
        view.describeTree(description);
        return description.text();
    }

    // GoogleTest builds a new fixture object for each test, so views added here do not carry over
    // to the next one.
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

}  // namespace

TEST_F(TextInputTest, TypingGoesThroughTheDelegateOneCharacterAtATime) {
    auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    auto delegate = std::make_shared<CodeFieldDelegate>();
    field->setDelegate(delegate);
    std::vector<std::string> events;
    // The listeners capture by reference. A copy of the shared pointer stored in the field's own
    // listener would make the field keep itself alive.
    field->addTarget(
        nullptr, [&](const auto&) { events.push_back("changed " + field->text()); },
        UIControlEventEditingChanged);
    field->addTarget(
        nullptr, [&](const auto&) { events.push_back("began"); }, UIControlEventEditingDidBegin);

    // Eight characters lead to eight questions. The "a" is refused and typing carries on from the
    // same place; the "7" would make seven characters and is refused too. The call still returns
    // true, so its result does not say that every character got in.
    EXPECT_TRUE(field->typeText("12a34567"));
    EXPECT_EQ(field->text(), "123456") << "letters and a seventh digit are refused";
    EXPECT_EQ(delegate->log[0], "should begin");
    EXPECT_EQ(delegate->log[1], "did begin");
    EXPECT_EQ(delegate->log[2], "change 0+0 \"1\"");
    // Entry 3 is the accepted "2" at 1+0. The refused letter is then offered at 2+0, the end of
    // "12".
    EXPECT_EQ(delegate->log[4], "change 2+0 \"a\"");
    EXPECT_EQ(events.front(), "began");
    EXPECT_EQ(events.back(), "changed 123456");
    // Six digits were accepted, so one begin and six changes make seven; refused characters fire
    // no event.
    EXPECT_EQ(events.size(), 7u) << "began, then one change per accepted digit";

    // Deleting asks the same question as typing: the last unit of "123456" is to be replaced with
    // an empty string, hence 5+1.
    field->deleteBackward();
    EXPECT_EQ(delegate->log.back(), "change 5+1 \"\"");
    EXPECT_EQ(field->text(), "12345");

    field->setText("9");
    EXPECT_EQ(events.back(), "changed 12345") << "text from code fires nothing";
}

TEST_F(TextInputTest, TypingALongTextTakesTimeInProportionToItsLength) {
    // Each character is offered where the text ends, however the text got there.
    struct EndChecker : UITextFieldDelegate {
        // The UTF-16 offset where the next character should be offered. It may grow inside the
        // delegate call because each offer is accepted.
        size_t end = 0;
        size_t offers = 0, misplaced = 0;
        bool textFieldShouldChangeCharactersInRange(UITextField&, NSRange range,
                                                    const std::string& s) override {
            ++offers;
            // An insertion has length 0, so anything but an empty range at the expected end counts
            // as misplaced. After "a中😀" that end is 1 + 1 + 2 = 4.
            if (range != NSMakeRange(end, 0)) ++misplaced;
            end += utf16Length(s);
            return true;
        }
    };
    struct Case {
        const char* name;
        // The field's own text at most this long: longer is cut back from an Editing Changed listener.
        size_t cutAt;
    } cases[] = {{"kept whole", SIZE_MAX}, {"cut back while typing", 7}};
    // Long enough that going through the whole text again for each typed character would make the
    // run noticeably slow.
    const size_t kCharacters = 120000;
    std::string text;
    // The three characters take 1, 3 and 4 bytes in UTF-8 but 1, 1 and 2 units in UTF-16, so an
    // offset counted in bytes or in characters would not match the expected one.
    for (size_t i = 0; i < kCharacters; ++i) text += i % 3 == 0 ? "a" : i % 3 == 1 ? "中" : "😀";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
        auto checker = std::make_shared<EndChecker>();
        field->setDelegate(checker);
        field->addTarget(
            nullptr,
            [&](const auto&) {
                // size() counts bytes. "a中" has 4 and stays; adding "😀" gives 8, which is over 7,
                // so the text is replaced. From then on each further character goes over the limit
                // and is cut away again.
                if (field->text().size() <= c.cutAt) return;
                // Setting the text from code fires no Editing Changed, so the listener does not
                // call itself.
                field->setText("1234567");
                // The delegate has already moved the end past the typed character; seven one-unit
                // digits put it back at 7.
                checker->end = 7;
            },
            UIControlEventEditingChanged);

        ASSERT_TRUE(field->typeText(text));
        EXPECT_EQ(checker->offers, kCharacters);
        EXPECT_EQ(checker->misplaced, 0u);
        EXPECT_EQ(field->text(), c.cutAt == SIZE_MAX ? text : "1234567");
        // Leaving the window also ends the editing, so the next case starts with no field holding
        // the keyboard.
        field->removeFromSuperview();
    }
}

TEST_F(TextInputTest, EditingNeedsAWindowAndTheDelegatesConsent) {
    auto delegate = std::make_shared<CodeFieldDelegate>();
    auto offScreen = std::make_shared<UITextField>();
    // This field was never added to a window. typeText fails as well, since it has to become first
    // responder before it can type.
    EXPECT_FALSE(offScreen->becomeFirstResponder());
    EXPECT_FALSE(offScreen->typeText("1"));

    auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    field->setDelegate(delegate);
    delegate->allowBegin = false;
    // When the delegate refuses the begin, typeText returns false and the text stays untouched.
    EXPECT_FALSE(field->typeText("1"));
    EXPECT_EQ(field->text(), "");

    delegate->allowBegin = true;
    delegate->allowEnd = false;
    ASSERT_TRUE(field->becomeFirstResponder());
    auto other = onScreen(std::make_shared<UITextField>(CGRectMake(0, 40, 200, 30)));
    // Taking over the keyboard requires the current field to end first. Its delegate says no, so
    // the newcomer is turned away and the first field goes on editing.
    EXPECT_FALSE(other->becomeFirstResponder()) << "the first field keeps the keyboard";
    delegate->allowEnd = true;
    EXPECT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    // The second field has no delegate, so the last entry comes from the first field giving way.
    EXPECT_EQ(delegate->log.back(), "did end");
}

TEST_F(TextInputTest, ReturnKeyEndsEditingOnlyWhenSomethingListensForIt) {
    auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    auto delegate = std::make_shared<CodeFieldDelegate>();
    field->setDelegate(delegate);
    field->setEnablesReturnKeyAutomatically(true);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(field->pressReturn()) << "the return key is off while the field is empty";

    // A line break in typed text acts as the return key: the delegate is asked and nothing is
    // inserted.
    field->typeText("12\n");
    EXPECT_EQ(delegate->log.back(), "return");
    EXPECT_TRUE(field->isEditing()) << "no one listens for Did End On Exit";

    int exits = 0;
    // The delegate answers true before and after this; the added target is what makes the next
    // return end the editing.
    field->addTarget(
        nullptr, [&](const auto&) { ++exits; }, UIControlEventEditingDidEndOnExit);
    // "3" goes in, the return fires the exit and ends the editing, and "4" no longer reaches the
    // field, which leaves "123".
    field->typeText("3\n4");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(field->text(), "123") << "typing stops once the field gave up the keyboard";
}

TEST_F(TextInputTest, DescribesPlaceholderSecureTextSideViewsAndClearButton) {
    auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    field->setPlaceholder("请输入密码");
    auto clear = std::make_shared<UIButton>(CGRectMake(0, 0, 20, 20));
    clear->setBackgroundImage(UIImage::imageNamed("cha"), UIControlStateNormal);
    field->setRightView(clear);
    field->setRightViewMode(UITextFieldViewMode::WhileEditing);
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    // The side view and the clear button are both set to show while editing, so before editing the
    // description has just the placeholder.
    EXPECT_EQ(describe(*field), "field placeholder \"请输入密码\"\n");

    field->setSecureTextEntry(true);
    field->typeText("密码ab");
    // One dot stands for each character, not each byte: "密码ab" gives four. The right view's button
    // appears indented as a child of the field.
    EXPECT_EQ(describe(*field), "field \"●●●●\" clear-button editing\n  button background \"cha\"\n");

    EXPECT_TRUE(field->tapClearButton());
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->tapClearButton()) << "no clear button on an empty field";
    field->resignFirstResponder();
    // Secure entry is still on, yet the placeholder is shown in plain text.
    EXPECT_EQ(describe(*field), "field placeholder \"请输入密码\"\n");
}

namespace {

// Feedback form behaviour: a typed line break is removed and ends editing.
class OneLineTextViewDelegate : public UITextViewDelegate {
public:
    // Holds the text after breaks were removed, so a typed break appears as a repeat of the entry
    // before it.
    std::vector<std::string> changes;
    void textViewDidChange(UITextView& textView) override {
        std::string text = textView.text();
        // Has to be found out before the erase, which removes the evidence.
        bool hadBreak = text.find('\n') != std::string::npos;
        std::erase(text, '\n');
        changes.push_back(text);
        if (hadBreak) {
            // Text set from code is not reported back; otherwise the expected list would have one
            // more entry for this call.
            textView.setText(text);
            textView.resignFirstResponder();
        }
    }
};

// Writes the bar's questions and reports into one log. The search entry reads the bar's text at
// the moment of the call, while the text entries use the string passed in.
class SearchLog : public UISearchBarDelegate {
public:
    std::vector<std::string> log;
    bool allowBegin = true;
    bool searchBarShouldBeginEditing(UISearchBar&) override {
        log.push_back("should begin");
        return allowBegin;
    }
    void searchBarTextDidChange(UISearchBar&, const std::string& text) override {
        log.push_back("text " + text);
    }
    void searchBarSearchButtonClicked(UISearchBar& bar) override { log.push_back("search " + bar.text()); }
    void searchBarCancelButtonClicked(UISearchBar&) override { log.push_back("cancel"); }
};

}  // namespace

TEST_F(TextInputTest, TextViewTellsEachChangeAndLetsTheDelegateEndOnALineBreak) {
    auto view = onScreen(std::make_shared<UITextView>(CGRectMake(0, 0, 200, 100)));
    auto delegate = std::make_shared<OneLineTextViewDelegate>();
    view->setDelegate(delegate);
    EXPECT_TRUE(view->typeText("好的\n还有"));
    // Three reports for "好", "的" and the break; the third repeats the second because the break was
    // stripped. The delegate then ended the editing, so "还有" was not typed, though typeText
    // returned true.
    EXPECT_EQ(delegate->changes, (std::vector<std::string>{"好", "好的", "好的"}));
    EXPECT_EQ(view->text(), "好的");
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(describe(*view), "text view \"好的\"\n");

    view->setEditable(false);
    EXPECT_FALSE(view->typeText("x"));
}

TEST_F(TextInputTest, InsertedTextGoesInAsOneEditBetweenLineBreaks) {
    auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    auto delegate = std::make_shared<CodeFieldDelegate>();
    field->setDelegate(delegate);
    int changes = 0;
    field->addTarget(
        nullptr, [&](const auto&) { ++changes; }, UIControlEventEditingChanged);
    ASSERT_TRUE(field->becomeFirstResponder());

    // The text is split at the break: "123" is one question, then comes the return, then "45" is
    // one question. No target listens for Did End On Exit, so the field keeps editing and takes
    // the second part.
    field->insertText("123\n45");
    // Offered as a whole, "67" would make seven characters. "6" alone would have fitted, but one
    // answer covers the entire run.
    field->insertText("67");

    EXPECT_EQ(field->text(), "12345") << "a seventh and eighth digit are refused together";
    EXPECT_EQ(
        std::vector<std::string>(delegate->log.begin() + 2, delegate->log.end()),
        (std::vector<std::string>{"change 0+0 \"123\"", "return", "change 3+0 \"45\"", "change 5+0 \"67\""}));
    EXPECT_EQ(changes, 2);

    auto view = onScreen(std::make_shared<UITextView>(CGRectMake(0, 0, 200, 100)));
    auto oneLine = std::make_shared<OneLineTextViewDelegate>();
    view->setDelegate(oneLine);
    ASSERT_TRUE(view->becomeFirstResponder());
    // Compared with typeText, "好的" arrives as one change instead of two. The break is the second
    // change and ends the editing, so "还有" is dropped.
    view->insertText("好的\n还有");
    EXPECT_EQ(oneLine->changes, (std::vector<std::string>{"好的", "好的"})) << "the break ends the editing";
    EXPECT_EQ(view->text(), "好的");
}

TEST_F(TextInputTest, SearchBarTurnsTheFieldsEventsIntoSearchQuestions) {
    auto bar = onScreen(std::make_shared<UISearchBar>(CGRectMake(0, 0, 320, 44)));
    bar->setPlaceholder("搜索");
    auto delegate = std::make_shared<SearchLog>();
    bar->setDelegate(delegate);
    EXPECT_EQ(describe(*bar), "search bar placeholder \"搜索\"\n");

    delegate->allowBegin = false;
    EXPECT_FALSE(bar->typeText("物理"));
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"should begin"}))
        << "a list header bar refuses to edit";

    delegate->allowBegin = true;
    delegate->log.clear();
    // Before any editing the search key does nothing and logs nothing, as the full log compared
    // below confirms.
    EXPECT_FALSE(bar->pressSearch());
    // The break presses the search key: it yields a search entry and no text entry.
    EXPECT_TRUE(bar->typeText("物理\n"));
    EXPECT_EQ(delegate->log,
              (std::vector<std::string>{"should begin", "text 物", "text 物理", "search 物理"}));
    EXPECT_TRUE(bar->isEditing()) << "the search key leaves the keyboard up";
    EXPECT_EQ(describe(*bar), "search bar \"物理\" clear-button editing\n");

    // A cancel button that is not shown cannot be tapped, so the delegate hears nothing until it
    // is switched on.
    EXPECT_FALSE(bar->tapCancelButton());
    bar->setShowsCancelButton(true);
    EXPECT_TRUE(bar->tapCancelButton());
    EXPECT_EQ(delegate->log.back(), "cancel");
}

TEST_F(TextInputTest, FieldTellsTypedChangesOfItsOwnTextOnlyToItsObservers) {
    auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    auto other = onScreen(std::make_shared<UITextField>(CGRectMake(0, 40, 200, 30)));
    // By the time the clear button is tapped the other field has the keyboard, so a button shown
    // just while editing would not be there.
    field->setClearButtonMode(UITextFieldViewMode::Always);
    std::vector<std::string> heard;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification, field, [&](const Notification& notification) {
            EXPECT_EQ(notification.object, field);
            heard.push_back(field->text());
        });

    field->typeText("好的");
    // Also gives the clear button something to clear, since an empty field has none.
    field->setText("from code");
    other->typeText("x");
    field->tapClearButton();
    EXPECT_EQ(heard, (std::vector<std::string>{"好", "好的", ""}))
        << "typing and the clear button tell; text from code and another field do not";
}

TEST_F(TextInputTest, KeyboardComesUpWithTheFirstTextInputAndGoesDownWithTheLast) {
    auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    auto other = onScreen(std::make_shared<UITextField>(CGRectMake(0, 40, 200, 30)));
    auto notes = onScreen(std::make_shared<UITextView>(CGRectMake(0, 80, 200, 90)));
    std::vector<std::string> heard;
    // label is captured by value because it is a parameter of this lambda and is gone once the
    // lambda returns, whereas heard outlives the calls.
    auto listen = [&](const char* name, const char* label) {
        return NotificationCenter::defaultCenter().addObserver(
            name, nullptr, [&heard, label](const Notification& n) {
                CGRect end = CGRectValue(n.userInfo[UIKeyboardFrameEndUserInfoKey]);
                heard.push_back(std::string(label) + " y" + std::to_string(static_cast<int>(end.origin.y)) +
                                " h" + std::to_string(static_cast<int>(end.size.height)) + " " +
                                std::to_string(n.userInfo[UIKeyboardAnimationDurationUserInfoKey].number()));
            });
    };
    auto show = listen(UIKeyboardWillShowNotification, "show");
    auto hide = listen(UIKeyboardWillHideNotification, "hide");

    // The first character raises the keyboard and the second adds no entry. Each move to another
    // input announces a show without a hide between. The hide comes when notes lets go; other had
    // already lost the keyboard, so its resign is silent.
    field->typeText("a");
    field->typeText("b");
    other->becomeFirstResponder();
    notes->becomeFirstResponder();
    notes->resignFirstResponder();
    other->resignFirstResponder();
    // The keyboard is 216 high on a 568-high screen: shown, it starts at 568 - 216 = 352; hidden,
    // it sits just below the edge at 568. std::to_string prints six decimals.
    EXPECT_EQ(heard, (std::vector<std::string>{"show y352 h216 0.250000", "show y352 h216 0.250000",
                                               "show y352 h216 0.250000", "hide y568 h216 0.250000"}))
        << "once up, the keyboard passes between inputs and goes down only when the last one lets go";
}

TEST_F(TextInputTest, TheKeyboardShowsOnTheScreenAndTakesTheTapsItCovers) {
    auto field = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    auto send = UIButton::buttonWithType(UIButtonType::Custom);
    send->setTitle("发送", UIControlStateNormal);
    // Spans y 500 to 540, which lies inside the keyboard's 352 to 568.
    send->setFrame(CGRectMake(0, 500, 100, 40));
    onScreen(send);
    int sent = 0;
    send->addTarget(nullptr, [&](const auto&) { ++sent; }, UIControlEventTouchUpInside);

    field->typeText("a");
    auto keyboard = UIKeyboard::window();
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard->frame(), CGRectMake(0, 352, 320, 216));
    EXPECT_NE(ScreenInspector::describeScreen().find("keyboard"), std::string::npos);
    EXPECT_FALSE(ScreenInspector::tap(send)) << "a finger on the button meets the keyboard";
    field->resignFirstResponder();
    EXPECT_FALSE(UIKeyboard::window());
    EXPECT_TRUE(ScreenInspector::tap(send));
    EXPECT_EQ(sent, 1);

    field->typeText("b");
    field->removeFromSuperview();
    EXPECT_FALSE(UIKeyboard::window()) << "a field that leaves the screen takes the keyboard down";
    auto gone = onScreen(std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30)));
    gone->typeText("c");
    // The field is taken off the screen and then destroyed, so the keyboard must not depend on the
    // field still existing.
    gone->removeFromSuperview();
    gone.reset();
    EXPECT_FALSE(UIKeyboard::window());
}

TEST_F(TextInputTest, AFieldAskedToEditBeforeItIsShownEditsOnceItIs) {
    auto field = std::make_shared<UITextField>(CGRectMake(0, 0, 200, 30));
    auto changedItsMind = std::make_shared<UITextField>(CGRectMake(0, 40, 200, 30));
    // The call returns false, yet the request is remembered until the field gets into a window.
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(changedItsMind->becomeFirstResponder());
    // Resigning withdraws the remembered request, although this field was never first responder.
    changedItsMind->resignFirstResponder();

    // Shown first, so a request that was still alive would have its chance here.
    onScreen(changedItsMind);
    onScreen(field);

    // The remembered request is carried out from the main run loop, not inside addSubview. The
    // wait stops as soon as the field is editing; 30 seconds is just the upper bound.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return field->isFirstResponder(); }, 30s));
    EXPECT_TRUE(UIKeyboard::window());
    EXPECT_FALSE(changedItsMind->isFirstResponder());
    field->resignFirstResponder();
    field->removeFromSuperview();
    onScreen(field);
    // Runs whatever is still queued, because a late start of editing could not be ruled out before
    // the loop is empty.
    while (RunLoop::main().runOnce()) {
    }
    EXPECT_FALSE(field->isFirstResponder()) << "the wish was spent";
}
