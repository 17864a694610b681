#pragma once

#include <memory>

#include "Platform/UIKit/URLRequest.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// Base of the web pages' view models: the request their screen loads. It starts as the parameter
// "request" (an URLRequest object); subclasses set their own in initialize().
class KAVOWebViewModel : public KAVOViewModel {
public:
    KAVOWebViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    std::shared_ptr<URLRequest> request;

    std::string className() const override { return "KAVOWebViewModel"; }
};
