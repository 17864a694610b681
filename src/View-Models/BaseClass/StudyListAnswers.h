#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "View-Models/BaseClass/StudyListViewModel.h"

// How the study lists take the answers of their page requests.
namespace StudyListAnswers {

using Model = StudyListViewModel::RequestModelPtr;

inline constexpr const char* kPageSize = "10";
inline constexpr const char* kConnectionFailed = "网络连接失败";
inline constexpr const char* kNoMoreContent = "没有更多内容";

const std::string& text(const std::optional<std::string>& field);
bool isFiltered(const ClassStuffListRequestModel& model);
size_t rowCountOf(const Value& payload);

template <class Models>
std::vector<ObjectPtr> objects(const Models& models) {
    return {models.begin(), models.end()};
}

// The start every list answer shares; false when the answer ends here (another result code):
// the page steps back and the reply's message shows. An empty page tells that no more rows come.
bool acceptAnswer(StudyListViewModel& list, ClassStuffListRequestModel& model, int resultCode,
                  const Value& message, const Value& payload);

// Handles one answer of a list page for a view model that may have gone meanwhile; the signal
// completes in every case.
template <class List, class Handle>
KAVOEngine::ListSuccess onAnswer(std::weak_ptr<List> weak, Model model, Subscriber<Value> subscriber,
                                 Handle handle) {
    return [weak, model, subscriber, handle](int, int resultCode, const Value& message, int,
                                             const Value& payload) {
        if (auto self = weak.lock(); self && acceptAnswer(*self, *model, resultCode, message, payload))
            handle(*self, payload);
        subscriber.sendCompleted();
    };
}

// A failed page steps back and shows `message`; the signal completes.
KAVOEngine::Failure onFailure(Model model, Subscriber<Value> subscriber, const char* message);

}  // namespace StudyListAnswers
