/*
 * Holds the camera permission and whether an input can be made in two independent process-wide
 * atomics, readable from any thread. reset() stores them one after the other, so a reader may
 * briefly see only the first restored.
 */
#include "Platform/Camera/CaptureDevice.h"

#include <atomic>

namespace {

std::atomic<CaptureDevice::AuthorizationStatus> status{CaptureDevice::AuthorizationStatus::NotDetermined};
std::atomic<bool> inputPossible{true};

}  // namespace

namespace CaptureDevice {

AuthorizationStatus authorizationStatusForVideo() {
    return status;
}

void setAuthorizationStatus(AuthorizationStatus newStatus) {
    status = newStatus;
}

bool canMakeDefaultInput() {
    return inputPossible;
}

void setCanMakeDefaultInput(bool possible) {
    inputPossible = possible;
}

void reset() {
    status = AuthorizationStatus::NotDetermined;
    inputPossible = true;
}

}  // namespace CaptureDevice
