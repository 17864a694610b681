#pragma once

#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "View-Models/Testing/ExamReportViewModel.h"

// The report page of a marked test.
class ExamReportViewController : public KAVOWebViewController {
public:
    explicit ExamReportViewController(std::shared_ptr<ExamReportViewModel> viewModel)
        : KAVOWebViewController(std::move(viewModel)) {}

    std::string className() const override { return "ExamReportViewController"; }
};
