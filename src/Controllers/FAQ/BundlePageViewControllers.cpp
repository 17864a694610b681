/*
 * Turns off bouncing on two web pages after the base class has loaded, and scales one to fit.
 */
#include "Controllers/FAQ/BundlePageViewControllers.h"

void FAQViewController::viewDidLoad() {
    KAVOWebViewController::viewDidLoad();
    webView()->scrollView()->setBounces(false);
}

void AboutViewController::viewDidLoad() {
    KAVOWebViewController::viewDidLoad();
    webView()->scrollView()->setBounces(false);
    webView()->setScalesPageToFit(true);
}
