#include "support/ComponentReset.h"

#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/HotPatch/HotPatchClient.h"
#include "Platform/Location/LocationManager.h"
#include "Platform/Sharing/ShareLibrary.h"
#include "Platform/UIKit/PhotoAlbum.h"
#include "Platform/UIKit/UIImagePickerController.h"

void resetComponents() {
    ChatClient::shared().reset();
    HotPatchClient::shared().reset();
    AnalyticsClient::shared().reset();
    ShareLibrary::shared().reset();
    WeChatApi::shared().reset();
    QQApi::shared().reset();
    AudioSession::shared().reset();
    LocationManager::setLocationServicesEnabled(true);
    CallRecorder::shared().clear();
    UIImagePickerController::setCameraAvailable(false);
    PhotoAlbum::reset();
}
