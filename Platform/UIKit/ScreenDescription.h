#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a person sees on a screen, as indented lines of text: each view that shows something
// adds its line, and what it contains is indented one step below it. Tests compare it and the
// terminal prints it. A line names the kind of thing, then its quoted text, then its states:
// `bar button "完成"`, `tab "我的" badge "3" selected`, `button "登录" disabled`.
//
//   ScreenDescription d;
//   window->describeTree(d);
//   d.text();   // "navigation bar \"我的\"\n  bar button \"完成\"\n"
class ScreenDescription {
public:
    struct Line {
        int depth;
        std::string text;
    };

    // Control characters in `text` are escaped (ESC reads "\u001b"), so that a text from a server
    // never drives the terminal that prints the description.
    void addLine(std::string_view text);
    void indent() { ++depth_; }
    void outdent() {
        if (depth_ > 0) --depth_;
    }

    const std::vector<Line>& lines() const { return lines_; }
    size_t lineCount() const { return lines_.size(); }
    // Each line on its own, two spaces per step of depth, each ending in "\n".
    std::string text() const;
    // Whether any line contains `fragment`.
    bool contains(const std::string& fragment) const;

private:
    std::vector<Line> lines_;
    int depth_ = 0;
};

// Quotes a text for a description line: "text" with newlines shown as \n, and a quote or
// backslash in it escaped (\" and \\), as a terminal command writes them.
std::string quotedForDescription(const std::string& text);
