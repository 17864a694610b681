/*
 * Applies one page reply to a file list: a refusal, an empty page or new rows. New rows go to
 * `responses` and then to the lookups, which receive `page` and `show`.
 */
#include "View-Models/Shared/FilePages.h"

#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"

void takeFilePage(FilePageList list, std::optional<std::string>& pageIndex, const FilePageReply& reply,
                  EmptyFirstPage emptyFirstPage, Subscriber<Value> page, std::function<void()> show) {
    list.haveNoMoreDataTip.set(0);
    list.lastLoadFailed.set(reply.resultCode != 1);
    if (reply.resultCode != 1) {
        // Steps the index back, so the refused page can be asked for again.
        reducePageIndex(pageIndex);
        KAVOHudUtils::shareInstance().toggleMessage(reply.refusal);
        return page.sendCompleted();
    }
    bool firstPage = pageNumber(pageIndex) == 1;
    Value shown = list.dataLists.get().isArray() ? list.dataLists.get() : Value(Value::Array{});
    if (!reply.payload.isArray() || reply.payload.count() == 0) {
        KAVOHudUtils::shareInstance().toggleMessage(firstPage ? "没有内容" : "没有更多内容");
        list.haveNoMoreDataTip.set(1);
        list.responses = firstPage ? Value(Value::Array{}) : shown;
        if (firstPage && emptyFirstPage == EmptyFirstPage::EmptiesShownList)
            list.dataLists.set(Value::Array{});
        return page.sendCompleted();
    }
    // Page 1 replaces, later pages append: 10 shown rows plus 3 on page 2 give 13.
    Value rows = firstPage ? Value(Value::Array{}) : shown;
    for (const Value& row : reply.payload.array()) rows.append(row);
    list.responses = rows;
    list.lookups.lookUp(rows, page, std::move(show));
}
