#pragma once

#include <mutex>
#include <string>

// The QQ client interface: whether QQ is installed (the phone answers "mqq://", as for any app:
// InstalledAppSchemes.h) and the app it was registered with. Registration is recorded in
// CallRecorder (component "QQ").
class QQApi {
public:
    static QQApi& shared();

    void registerApp(const std::string& appId);
    std::string registeredAppId() const;
    bool isInstalled() const;

    void reset();

private:
    QQApi() = default;

    mutable std::mutex mutex_;
    std::string appId_;
};
