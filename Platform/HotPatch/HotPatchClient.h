#pragma once

#include <mutex>
#include <string>

// The hot-patch client: started once at launch with the app's key. Headless, it only keeps
// the key and records the start in CallRecorder (component "HotPatch").
class HotPatchClient {
public:
    static HotPatchClient& shared();

    void startWithAppKey(const std::string& appKey);
    bool isStarted() const;
    std::string appKey() const;

    void reset();

private:
    HotPatchClient() = default;

    mutable std::mutex mutex_;
    std::string appKey_;
    bool started_ = false;
};
