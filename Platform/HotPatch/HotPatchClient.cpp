/*
 * Keeps one process-wide record of whether the hot-patch client was started and with which key;
 * each member function other than shared() takes the mutex, so any thread may ask.
 */
#include "Platform/HotPatch/HotPatchClient.h"

#include "Platform/Components/CallRecorder.h"

HotPatchClient& HotPatchClient::shared() {
    static HotPatchClient client;
    return client;
}

void HotPatchClient::startWithAppKey(const std::string& appKey) {
    // Recorded before the lock is taken, so the recorder never runs under mutex_.
    CallRecorder::shared().record("HotPatch", "startWithAppKey", Value::Dictionary{{"appKey", appKey}});
    std::lock_guard lock(mutex_);
    appKey_ = appKey;
    started_ = true;
}

bool HotPatchClient::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::string HotPatchClient::appKey() const {
    std::lock_guard lock(mutex_);
    return appKey_;
}

void HotPatchClient::reset() {
    std::lock_guard lock(mutex_);
    appKey_.clear();
    started_ = false;
}
