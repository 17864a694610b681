#include "Platform/Sharing/QQApi.h"

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/UIApplication.h"

QQApi& QQApi::shared() {
    static QQApi api;
    return api;
}

void QQApi::registerApp(const std::string& appId) {
    CallRecorder::shared().record("QQ", "registerApp", Value::Dictionary{{"appId", appId}});
    std::lock_guard lock(mutex_);
    appId_ = appId;
}

std::string QQApi::registeredAppId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}

bool QQApi::isInstalled() const {
    // The phone's one answer to which apps it has, as the app itself asks it.
    return UIApplication::sharedApplication().canOpenURL("mqq://");
}

void QQApi::reset() {
    std::lock_guard lock(mutex_);
    appId_.clear();
}
