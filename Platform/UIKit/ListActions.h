#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UITableView.h"

// What a person does to the lists and scrolling content of the screen, beside the taps and
// typing of ScreenInspector.h: pick a row, swipe it to delete, pull the content down to
// refresh, push it up past its end to load more. They act on the front list: the visible
// scroll view (or table) with the most area showing in the top-most window that has one, a menu
// that scrolls not counted; a pull or a push passes over a container that does not scroll up and
// down (a pager) to the list it shows. Nothing behind an alert reacts.
//
//   ScreenInspector::pullToRefresh();
//   ScreenInspector::pickRowShowing("王五");
//   ScreenInspector::swipeRowShowing("物理");   // then tapText("删除")
namespace ScreenInspector {

std::shared_ptr<UIScrollView> frontScrollView();
std::shared_ptr<UITableView> frontTableView();
// The list that pullToRefresh and scrollToEnd act on: the front list, or the scroll view a finger on
// its middle touches when one lies over most of it.
std::shared_ptr<UIScrollView> frontList();

// Whether what lies in front (a menu, a sheet, a message) keeps a finger from the front table, as
// listCommandRefusal tells it; the rows are picked and swiped below without touches, so a
// person's visit asks first.
bool frontTableCovered();
// Whether the list that pullToRefresh and scrollToEnd act on is a table without rows. Its empty
// state (a picture and a line laid over it) is no cover: a finger pulls the list through it.
bool frontListIsEmpty();
// The lists a person's list commands act on: the front table's rows (a pick, a swipe), or the
// front list that a pull or a push moves.
enum class ListCommand { OnRows, Scrolling };
// Why a finger cannot reach the list that `command` acts on, as a refusal says it: an alert or
// action sheet in front, a menu (`the list is under the menu of "订阅", "报班"`), what a finger on
// the list's middle meets (`the list is covered by 测试已截止`), or an overlay laid into the list;
// empty when a finger reaches it, or there is no list. Every list command asks this first.
std::string listCommandRefusal(ListCommand command);
// A person's finger on the row at `indexPath` of the front table, scrolled into view first, put
// down as for tap(): where what it lands on takes the touch in front of the row (a button that
// spans the row, a control laid over it), that acts, and the report tells what it was (`the finger
// on row 0.1 landed on its button "…", which took the tap`), or that it is disabled; else
// the row is selected, and the report is acted without a word, or not acted when the list takes
// no selection. None when the table has no such row. A tap while a row shows its delete button
// only puts that button away.
std::optional<TapReport> touchRow(const NSIndexPath& indexPath);
// As touchRow, on the row that shows `text`, found down the front table a screen at a time (then
// from its top, for a row above the view); none when no row shows it.
std::optional<TapReport> touchRowShowing(const std::string& text);
// Whether touchRow or touchRowShowing acted.
bool pickRow(const NSIndexPath& indexPath);
bool pickRowShowing(const std::string& text);
// As pickRowShowing, swiping the row; with `row`, the one the screen prints as `row <row>`.
bool swipeRowShowing(const std::string& text, const std::string& row = "");
// Scrolls the front table a screen at a time, down then from its top, until a row shows `text`
// (or holds a view named by it, a picture on its way from that address); where none does, the
// table goes back to where it was.
bool scrollToRowShowing(const std::string& text);
bool pullToRefresh();
bool scrollToEnd();
// The vertical offset of `scrollView` nearest its own that shows `view` (which lies in it) clear of
// the bars over it, between its insets, as far as the content allows.
CGFloat offsetShowing(const UIScrollView& scrollView, const UIView& view);
// A person's drags of the scroll views that hold `view`, nearest first, up or down as far as
// it takes to bring it into view clear of the bars over them; whether it then shows.
bool scrollIntoView(const std::shared_ptr<UIView>& view);

}  // namespace ScreenInspector
