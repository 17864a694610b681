#include "View-Models/BaseClass/StudyListAnswers.h"

#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"

namespace StudyListAnswers {

const std::string& text(const std::optional<std::string>& field) {
    static const std::string empty;
    return field ? *field : empty;
}

bool isFiltered(const ClassStuffListRequestModel& model) {
    return !text(model.filename).empty() || !text(model.subject).empty();
}

size_t rowCountOf(const Value& payload) {
    return payload.isArray() ? payload.count() : 0;
}

bool startsList(const ClassStuffListRequestModel& model) {
    return pageNumber(model.pageindex) == 1;
}

bool acceptAnswer(StudyListViewModel& list, ClassStuffListRequestModel& model, bool firstPage, int resultCode,
                  const Value& message, const Value& payload, bool emptyFirstPageEnds) {
    list.haveNoMoreDataTip.set(0);
    if (resultCode != 1) {
        reducePageIndex(model.pageindex);
        std::string shown = message.string();
        KAVOHudUtils::shareInstance().toggleMessage(shown.empty() ? EnvelopeContents::defaultMessage : shown);
        return false;
    }
    if (rowCountOf(payload) == 0) {
        if (!firstPage) KAVOHudUtils::shareInstance().toggleMessage(kNoMoreContent);
        if (!firstPage || emptyFirstPageEnds) list.haveNoMoreDataTip.set(1);
    }
    return true;
}

KAVOEngine::Failure onFailure(Model model, Subscriber<Value> subscriber, const char* message) {
    return [model, subscriber, message](int, const HttpError&) {
        reducePageIndex(model->pageindex);
        KAVOHudUtils::shareInstance().toggleMessage(message);
        subscriber.sendCompleted();
    };
}

KAVOEngine::Failure storedRowsOnFailure(std::weak_ptr<StudyListViewModel> weak, Model model,
                                        Subscriber<Value> subscriber) {
    return [weak, model, subscriber](int, const HttpError&) {
        if (auto self = weak.lock()) {
            if (auto rows = self->listCache->failure(self->tempDataList, model->pageindex))
                self->showStoredRows(std::move(*rows));
        }
        subscriber.sendCompleted();
    };
}

}  // namespace StudyListAnswers
