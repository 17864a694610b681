#pragma once

#include "View-Models/BaseClass/KAVOWebViewModel.h"

// A marked test's report page. Made with "examName", "examID" and "userInfo".
class ExamReportViewModel : public KAVOWebViewModel {
public:
    using KAVOWebViewModel::KAVOWebViewModel;

    std::string className() const override { return "ExamReportViewModel"; }

protected:
    void initialize() override {
        KAVOWebViewModel::initialize();
        title.set(params()["examName"].string());
    }
};
