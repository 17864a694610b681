/*
 * Places a call by loading a tel: URL, with the number from the bundle's info dictionary, into a
 * zero-sized web view kept after first use.
 */
#include "Views/HotlineCall.h"

#include "Platform/Foundation/Bundle.h"

std::string HotlineCall::hotline() {
    return Bundle::main().stringForInfoDictionaryKey("KAVOSchoolHotline");
}

const UIWebViewPtr& HotlineCall::phoneCallWebView() {
    if (!phoneCallWebView_) phoneCallWebView_ = std::make_shared<UIWebView>(CGRectZero);
    return phoneCallWebView_;
}

void HotlineCall::callPhone() {
    phoneCallWebView()->loadRequest(URLRequest("tel:" + hotline()));
}
