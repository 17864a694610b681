#pragma once

#include <memory>
#include <string>
#include <vector>

#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/BaseClass/KAVOViewModelServices.h"

// A services object that carries out nothing and remembers each navigation request, so a view
// model's navigation can be checked without screens. View models hold their services object, so
// it keeps them weakly.
//
//   auto services = std::make_shared<RecordingServices>();
//   auto login = create<LoginViewModel>(services);
//   login->registCommand->execute();
//   services->labels();   // {"push RegistViewModel"}
class RecordingServices : public KAVOViewModelServices {
public:
    struct Request {
        std::string kind;
        // Empty for requests without a view model.
        std::string viewModelClass;
        std::weak_ptr<KAVOViewModel> viewModel;
    };

    void pushViewModel(const KAVOViewModelPtr& viewModel, bool) override { record("push", viewModel); }
    void popViewModelAnimated(bool) override { record("pop", nullptr); }
    void popToRootViewModelAnimated(bool) override { record("popToRoot", nullptr); }
    void presentViewModel(const KAVOViewModelPtr& viewModel, bool,
                          std::function<void()> completion) override {
        record("present", viewModel);
        if (completion) completion();
    }
    void dismissViewModelAnimated(bool, std::function<void()> completion) override {
        record("dismiss", nullptr);
        if (completion) completion();
    }
    void resetRootViewModel(const KAVOViewModelPtr& viewModel) override { record("resetRoot", viewModel); }

    // Each request as "<kind> <view model class>", or the kind alone.
    std::vector<std::string> labels() const {
        std::vector<std::string> labels;
        for (const Request& request : requests) {
            labels.push_back(request.viewModelClass.empty() ? request.kind
                                                            : request.kind + " " + request.viewModelClass);
        }
        return labels;
    }

    std::vector<Request> requests;

private:
    void record(const char* kind, const KAVOViewModelPtr& viewModel) {
        requests.push_back({kind, viewModel ? viewModel->className() : "", viewModel});
    }
};
