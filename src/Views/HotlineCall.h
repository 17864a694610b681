#pragma once

#include <string>

#include "Platform/UIKit/UIWebView.h"

// The school's hotline ("KAVOSchoolHotline" of the bundle) and the call to it: a "tel:" request
// loaded into a web view that is never shown, made on the first call and kept for the next.
class HotlineCall {
public:
    static std::string hotline();

    void callPhone();
    const UIWebViewPtr& phoneCallWebView();

private:
    UIWebViewPtr phoneCallWebView_;
};
