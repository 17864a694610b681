#pragma once

#include <mutex>
#include <string>

// The QQ client interface: whether QQ is installed (tests say) and the app it was registered
// with. Registration is recorded in CallRecorder (component "QQ").
class QQApi {
public:
    static QQApi& shared();

    void registerApp(const std::string& appId);
    std::string registeredAppId() const;
    bool isInstalled() const;

    void setInstalled(bool installed);
    void reset();

private:
    QQApi() = default;

    mutable std::mutex mutex_;
    bool installed_ = false;
    std::string appId_;
};
