#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "Platform/WebViewBridge/WebViewBridge.h"
#include "View-Models/Testing/ExamReportViewModel.h"

// The report page of a marked test: the report page in a web view, with the loading overlay while
// the report is fetched; the page gets it through the bridge ("getData", then "initJS") only once
// the whole chain has succeeded.
class ExamReportViewController : public KAVOWebViewController {
public:
    explicit ExamReportViewController(std::shared_ptr<ExamReportViewModel> viewModel)
        : KAVOWebViewController(std::move(viewModel)) {}

    std::shared_ptr<ExamReportViewModel> reportViewModel() const {
        return std::static_pointer_cast<ExamReportViewModel>(viewModel());
    }
    const std::shared_ptr<WebViewBridge>& bridge() const { return bridge_; }

    void viewDidLoad() override;

    std::string className() const override { return "ExamReportViewController"; }

private:
    std::shared_ptr<WebViewBridge> bridge_;
};
