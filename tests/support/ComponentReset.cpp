#include "support/ComponentReset.h"

#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/Camera/CaptureDevice.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/HotPatch/HotPatchClient.h"
#include "Platform/Location/LocationManager.h"
#include "Platform/Sharing/ShareLibrary.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "Platform/UIKit/UIResponder.h"

void resetComponents() {
    // The keyboard goes down with the field that a test left editing.
    if (auto* editing = UIResponder::currentFirstResponder()) editing->resignFirstResponder();
    ChatClient::shared().reset();
    HotPatchClient::shared().reset();
    AnalyticsClient::shared().reset();
    ShareLibrary::shared().reset();
    WeChatApi::shared().reset();
    // Whether WeChat is on the phone is the phone's answer for "weixin://".
    UIApplication::sharedApplication().setURLOpenHandler(nullptr);
    QQApi::shared().reset();
    AudioSession::shared().reset();
    LocationManager::setLocationServicesEnabled(true);
    CallRecorder::shared().clear();
    UIImagePickerController::setCameraAvailable(false);
    CaptureDevice::reset();
    UIDevice::currentDevice().reset();
}
