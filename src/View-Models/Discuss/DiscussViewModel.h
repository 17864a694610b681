#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// The comment screen of one study item ("评论"). Made with the comment input {"dataListModel":
// the item, "interactiveModel": its counters}; any other parameters are taken as the item itself.
class DiscussViewModel : public KAVOViewModel {
public:
    DiscussViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
        : KAVOViewModel(creation, std::move(services), std::move(params)) {
        if (this->params().isDictionary()) {
            dataListModel = this->params()["dataListModel"];
            interactiveModel = this->params()["interactiveModel"];
        } else {
            dataListModel = this->params();
        }
    }

    Value dataListModel;
    Value interactiveModel;

    std::string className() const override { return "DiscussViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("评论");
    }
};
