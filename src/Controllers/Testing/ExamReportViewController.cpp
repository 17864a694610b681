/*
 * Starts the report request once the bridge is attached, then hands the fetched data to the web
 * page and takes down the loading overlay.
 */
#include "Controllers/Testing/ExamReportViewController.h"

#include "Utils/KAVOHudUtils.h"

void ExamReportViewController::viewDidLoad() {
    KAVOWebViewController::viewDidLoad();
    bridge_ = WebViewBridge::bridgeForWebView(webView());
    KAVOHudUtils::shareInstance().toggleLoadingInView(view());
    std::weak_ptr<ExamReportViewController> weak =
        std::static_pointer_cast<ExamReportViewController>(shared_from_this());
    reportViewModel()->requestReport([weak](const std::optional<Value>& pageData) {
        auto self = weak.lock();
        if (!self) return;
        if (pageData) {
            // Registered before "initJS", so the page can ask for its data as soon as it starts.
            // The handler keeps its own copy.
            self->bridge_->registerHandler(
                "getData",
                [data = *pageData](const Value&, const WebViewBridge::Reply& reply) { reply(data); });
            self->bridge_->callHandler("initJS");
        }
        // Also reached when no data came, so a failed request doesn't leave the overlay up.
        KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
    });
}
