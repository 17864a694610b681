#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/MyCollection/MyCollectionViewModel.h"

// The user's favourites ("我的收藏").
class MyCollectionViewController : public KAVOViewController {
public:
    explicit MyCollectionViewController(std::shared_ptr<MyCollectionViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyCollectionViewController"; }
};
