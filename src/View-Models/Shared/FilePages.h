#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/BaseClass/VideoDetailLookups.h"

// The page steps of the lists of files whose rows show video covers (a class's materials, a
// channel's files): each page joins the rows shown so far and is shown once the video detail of
// every row has settled.
//
//   takeFilePage(self->filePages(), model->pageindex, {resultCode, refusalText(message), payload},
//                EmptyFirstPage::KeepsShownList, subscriber, show);

// What a page reply changes in its list's view model.
struct FilePageList {
    // The rows last shown, and the rows of the load under way.
    Property<Value>& dataLists;
    Value& responses;
    Property<std::optional<int>>& haveNoMoreDataTip;
    VideoDetailLookups& lookups;
    // Set by a refusal, cleared by an answer.
    Property<bool>& lastLoadFailed;
};

// The reply of one page: its result code, what a refusal shows, and its rows.
struct FilePageReply {
    int resultCode = 0;
    std::string refusal;
    Value payload;
};

// Whether an empty first page also empties the list on screen.
enum class EmptyFirstPage { KeepsShownList, EmptiesShownList };

// A refusal steps `pageIndex` back, marks the load failed and shows its text; an empty page says
// "没有内容" (page 1) or "没有更多内容" and ends `page`; rows join those shown (none on page 1) and
// go to the lookups, which run `show` and end `page`.
void takeFilePage(FilePageList list, std::optional<std::string>& pageIndex, const FilePageReply& reply,
                  EmptyFirstPage emptyFirstPage, Subscriber<Value> page, std::function<void()> show);

// One section per file of `files`, holding its model; none for a null list.
template <class FileModel>
std::optional<KAVOSections> sectionPerFile(const Value& files) {
    if (files.isNull()) return std::nullopt;
    KAVOSections sections;
    for (const auto& file : JsonModel::modelsOfClass<FileModel>(files)) sections.push_back({Value(file)});
    return sections;
}

// The command that loads the page its input names (the list's own `requestModel` for any other
// input) until the list goes away.
template <class FileList, class RequestModel>
std::shared_ptr<Command> filePageCommand(std::weak_ptr<FileList> weak) {
    return std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto model = input.objectAs<RequestModel>();
        return self->loadDataWithPage(model ? model : self->requestModel).takeUntil(self->lifetime.ended());
    });
}
