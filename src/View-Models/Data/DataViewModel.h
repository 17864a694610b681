#pragma once

#include "View-Models/BaseClass/StudyListViewModel.h"

// The resource list ("资料") that the study hub opens: class and channel resources, each page
// shown as it arrives.
class DataViewModel : public StudyListViewModel {
public:
    using StudyListViewModel::StudyListViewModel;

    Signal<Value> loadDataWithRequestModel(RequestModelPtr model) override;
    Signal<Value> loadSubscribeDataWithRequestModel(RequestModelPtr model) override;
    Signal<Value> loadDataWithNoBindRequestModel(RequestModelPtr model) override;

    std::string className() const override { return "DataViewModel"; }

protected:
    ListKind listKind() const override;

private:
    Signal<Value> cachedPage(RequestModelPtr model);
    Signal<Value> filteredPage(RequestModelPtr model);
};
