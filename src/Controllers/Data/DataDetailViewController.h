#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIWebView.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "Views/HorizontalImageButton.h"
#include "Views/ShareView.h"

// The document viewer: the document's copy in the documents folder when there is one, else its
// address, in a web view; once the remote page has loaded, a copy is downloaded for the next
// opening. Comment, favourite and praise buttons below, a share sheet from the bar. The read log
// is sent when the screen is made.
class DataDetailViewController : public KAVOViewController, public UIWebViewDelegate {
public:
    explicit DataDetailViewController(std::shared_ptr<DataDetailViewModel> viewModel);

    std::shared_ptr<DataDetailViewModel> detailViewModel() const {
        return std::static_pointer_cast<DataDetailViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void bindViewModel() override;
    void viewWillAppear(bool animated) override;

    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const std::string& error) override;

    void commentAction();
    void collectAction();
    void clickAction();
    void shareAction();

    std::shared_ptr<UIWebView> dataWebView;
    std::shared_ptr<HorizontalImageButton> commentBtn;
    std::shared_ptr<HorizontalImageButton> collectBtn;
    std::shared_ptr<HorizontalImageButton> clickBtn;
    // A copy was found when the page was loaded.
    bool hasCache = false;
    std::shared_ptr<ShareView> shareView;

    std::string className() const override { return "DataDetailViewController"; }

private:
    void layOutPage();
    void downloadCopy();
};
