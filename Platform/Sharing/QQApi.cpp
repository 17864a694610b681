#include "Platform/Sharing/QQApi.h"

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/Value.h"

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
    std::lock_guard lock(mutex_);
    return installed_;
}

void QQApi::setInstalled(bool installed) {
    std::lock_guard lock(mutex_);
    installed_ = installed;
}

void QQApi::reset() {
    std::lock_guard lock(mutex_);
    installed_ = false;
    appId_.clear();
}
