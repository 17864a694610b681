/*
 * Checks how a command line and a program's arguments are read, with no screen or window involved.
 * Both tests walk a table, hand each row to TerminalCommand::parse or TerminalOptions::parse, and
 * compare the fields that come back. Rows share nothing, so their order does not matter. Refusals
 * are data here: a command that cannot be done has the kind Invalid and its reason in text, and
 * wrong arguments leave their reason in error. The reasons are compared word for word, so a change
 * of wording in a parser has to be made here too.
 */
#include <gtest/gtest.h>

#include "Platform/Terminal/TerminalCommand.h"
#include "Platform/Terminal/TerminalOptions.h"

namespace {

using Kind = TerminalCommand::Kind;

// What one line must be read as. For an Invalid line, text holds the reason instead of something
// to type, and target holds the field if the parser got as far as reading one.
struct CommandCase {
    const char* line;
    Kind kind;
    const char* target;
    const char* text;
    // The row a tap, toggle or swipe is kept to.
    const char* row = "";
};

}  // namespace

// Where a target ends depends on the command. For type, enter, delete and slide an unquoted first
// word is the target, so "type 请输入密码 Pa55 word中" splits at the first space and keeps the later one
// in the text. For tap the rest of the line is the target, so "忘记 密码" stays one text with its
// inner space, and a closing "in row 1.0" is split off into row.
TEST(TerminalCommandTest, TakesALineApartIntoWhatItActsOnAndWhatItTypes) {
    const CommandCase cases[] = {
        {"", Kind::Nothing, "", ""},
        {"   \t", Kind::Nothing, "", ""},
        {"# sign in first", Kind::Nothing, "", ""},
        {"tap 登录", Kind::Tap, "登录", ""},
        {"  tap   忘记 密码  ", Kind::Tap, "忘记 密码", ""},
        {"tap \"say \\\"hi\\\" \\\\ now\"", Kind::Tap, "say \"hi\" \\ now", ""},
        {"type 请输入密码 Pa55word", Kind::Type, "请输入密码", "Pa55word"},
        {"type 请输入密码 Pa55 word中", Kind::Type, "请输入密码", "Pa55 word中"},
        {"type \"new hint\" \"  spaced  \"", Kind::Type, "new hint", "  spaced  "},
        // The field being edited.
        {"type \"\" 指数", Kind::Type, "", "指数"},
        {"enter \"\"", Kind::Enter, "", ""},
        {"enter 搜索", Kind::Enter, "搜索", ""},
        {"type \"\" 讲得好", Kind::Type, "", "讲得好"},
        {"row 2", Kind::Row, "2", ""},
        {"row 1.3", Kind::Row, "1.3", ""},
        {"row 资料", Kind::Row, "资料", ""},
        {"swipe 物理", Kind::Swipe, "物理", ""},
        {"toggle 消息免打扰", Kind::Toggle, "消息免打扰", ""},
        {"refresh", Kind::Refresh, "", ""},
        {"end", Kind::End, "", ""},
        {"back\r", Kind::Back, "", ""},
        {"alert 确定", Kind::Alert, "确定", ""},
        {"tab 课表", Kind::Tab, "课表", ""},
        {"wait \"tab bar\"", Kind::Wait, "tab bar", ""},
        {"draw 10,20 30.5,40", Kind::Draw, "10,20 30.5,40", ""},
        {"delete \"\"", Kind::Delete, "", ""},
        {"delete \"hello @Tom \"", Kind::Delete, "hello @Tom ", ""},
        {"slide slider 0.5", Kind::Slide, "slider", "0.5"},
        {"slide \"pen width\" 1", Kind::Slide, "pen width", "1"},
        {"show", Kind::Show, "", ""},
        {"help", Kind::Help, "", ""},
        {"quit", Kind::Quit, "", ""},
        // What cannot be done says why.
        {"jump 3", Kind::Invalid, "", "unknown command \"jump\"; \"help\" lists the commands"},
        {"TAP 登录", Kind::Invalid, "", "unknown command \"TAP\"; \"help\" lists the commands"},
        {"tap", Kind::Invalid, "", "tap needs a text"},
        {"draw", Kind::Invalid, "", "draw needs a text"},
        {"tap \"\"", Kind::Invalid, "", "tap needs a text"},
        {"tap \"登录", Kind::Invalid, "", "a quote is not closed"},
        {"tap \"登录\" 注册", Kind::Invalid, "", "nothing may follow the quoted text"},
        {"type 请输入密码", Kind::Invalid, "请输入密码", "type needs a field and a text"},
        {"type \"\"", Kind::Invalid, "", "type needs a field and a text"},
        {"enter", Kind::Invalid, "", "enter needs a text"},
        {"delete 搜索 1", Kind::Invalid, "搜索", "nothing may follow the field"},
        {"slide slider", Kind::Invalid, "slider", "slide needs a slider and a value"},
        {"slide", Kind::Invalid, "", "slide needs a slider and a value"},
        {"type \"请输入密码", Kind::Invalid, "", "a quote is not closed"},
        // A type line that cannot be done still tells its field, so its echo can hide the text.
        {"type 请输入密码 \"abc", Kind::Invalid, "请输入密码", "a quote is not closed"},
        // The return key names its field as typing does, so what follows it can be hidden too.
        {"enter 输入密码 Secret25", Kind::Invalid, "输入密码", "nothing may follow the field"},
        {"enter \"\" Secret25", Kind::Invalid, "", "nothing may follow the field"},
        {"enter \"输入 密码\"", Kind::Enter, "输入 密码", ""},
        {"enter \"输入密码 Secret25", Kind::Invalid, "", "a quote is not closed"},
        {"back 2", Kind::Invalid, "", "back takes nothing more"},
        // One of several alike, kept to the row the screen prints.
        {"tap button_unselected in row 1.0", Kind::Tap, "button_unselected", "", "1.0"},
        {"toggle 消息免打扰   in row 3", Kind::Toggle, "消息免打扰", "", "3"},
        {"swipe \"高一 英语\" in row 2", Kind::Swipe, "高一 英语", "", "2"},
        {"tap \"in row 2\"", Kind::Tap, "in row 2", ""},
        // Only a row as the screen prints it is taken apart from the text.
        {"tap 高一 in row two", Kind::Tap, "高一 in row two", ""},
        {"tap in row 2", Kind::Tap, "in row 2", ""},
        {"row 资料 in row 2", Kind::Row, "资料 in row 2", ""},
        {"tap \"删除\" in row", Kind::Invalid, "", "nothing may follow the quoted text"},
        // What is matched against the screen reads as the screen prints it; what is typed, as written.
        {"tap esc\\u001b[31mred.png", Kind::Tap, "esc\x1b[31mred.png", ""},
        {"tap \"\\u202e小明 \\u001B\"", Kind::Tap, "\u202e小明 \x1b", ""},
        {"tap a\\u0085 in row 2", Kind::Tap, "a\xc2\x85", "", "2"},
        {"row \\u202e小明", Kind::Row, "\u202e小明", ""},
        {"toggle \\u202e免打扰", Kind::Toggle, "\u202e免打扰", ""},
        {"wait a\\u0007b", Kind::Wait,
         "a\x07"
         "b",
         ""},
        {"type \\u202e提示 \\u001b", Kind::Type, "\u202e提示", "\\u001b"},
        // A character past U+FFFF is escaped as a surrogate pair, and named so.
        {"tap 旗\\udb40\\udc01 in row 1", Kind::Tap, "旗\U000E0001", "", "1"},
        // Only an escape the screen writes stands for a character; a backslash escaped in quotes is one.
        {"tap \\u0041\\u00e9", Kind::Tap, "\\u0041\\u00e9", ""},
        {"tap \"\\\\u001b\"", Kind::Tap, "\\u001b", ""},
        {"tap x\\u001", Kind::Tap, "x\\u001", ""},
        {"tap \\ufe0f\\udb40x\\udc01", Kind::Tap, "\\ufe0f\\udb40x\\udc01", ""},
    };
    for (const CommandCase& c : cases) {
        // The checks below are shared by all rows, so the trace is what tells which line failed.
        SCOPED_TRACE(c.line);
        TerminalCommand command = TerminalCommand::parse(c.line);
        // EXPECT and not ASSERT, so a misread line shows all its wrong fields at once and the rows
        // after it are still checked.
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.target, c.target);
        EXPECT_EQ(command.text, c.text);
        // A case that names no row expects an empty one, which makes this check count there too:
        // the quoted "in row 2" has to stay text and leave row empty.
        EXPECT_EQ(command.row, c.row);
    }
}

// An option's value is the next argument or what follows an equals sign, and the last of a
// repeated option wins. Help does not stop the reading: "--data /tmp/d --help" still yields the
// directory.
TEST(TerminalOptionsTest, TakesTheBundleAndDataDirectoriesOrSaysWhatIsWrong) {
    struct Case {
        // Given without the program's name: a lone "/tmp/b" is refused as an unknown option, not
        // skipped.
        std::vector<std::string> arguments;
        const char* bundle;
        const char* data;
        bool help;
        const char* error;
    } cases[] = {
        {{}, "", "", false, ""},
        {{"--bundle", "/tmp/b", "--data", "/tmp/d"}, "/tmp/b", "/tmp/d", false, ""},
        {{"--data=/tmp/d", "--bundle=/srv/school one"}, "/srv/school one", "/tmp/d", false, ""},
        {{"--bundle", "/a", "--bundle", "/b"}, "/b", "", false, ""},
        {{"-h"}, "", "", true, ""},
        {{"--data", "/tmp/d", "--help"}, "", "/tmp/d", true, ""},
        {{"--bundle"}, "", "", false, "--bundle needs a directory"},
        {{"--data="}, "", "", false, "--data needs a directory"},
        {{"--port", "8780"}, "", "", false, "unknown option \"--port\""},
        {{"/tmp/b"}, "", "", false, "unknown option \"/tmp/b\""},
        {{"--settle", "0"}, "", "", false, "--settle needs a number of seconds from 1 to 9999"},
        {{"--settle=9s"}, "", "", false, "--settle needs a number of seconds from 1 to 9999"},
        {{"--settle"}, "", "", false, "--settle needs a number of seconds from 1 to 9999"},
    };
    for (const Case& c : cases) {
        // The arguments are a vector, which gtest has to print into text before it can serve as a
        // trace.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        TerminalOptions options = TerminalOptions::parse(c.arguments);
        EXPECT_EQ(options.error, c.error);
        // Where an error is expected the other fields are not compared, so the empty strings
        // beside it in the table promise nothing about them.
        if (*c.error) continue;
        EXPECT_EQ(options.bundle, c.bundle);
        EXPECT_EQ(options.data, c.data);
        EXPECT_EQ(options.help, c.help);
    }
    // 90 lies between 1 and 9999 and is taken as whole seconds, while the table has 0 and 9s
    // refused.
    EXPECT_EQ(TerminalOptions::parse({"--settle", "90"}).settleLimit, std::chrono::seconds(90));
    // Without the option the limit is unset and not some default number, so the reader of the
    // options can tell that nobody chose one.
    EXPECT_EQ(TerminalOptions::parse({}).settleLimit, std::nullopt);
}
