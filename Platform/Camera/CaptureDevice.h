#pragma once

// The device's camera as the system reports it. Tests set what a person allowed and whether a
// camera input can be made; a new device has not been asked yet and has a camera.
namespace CaptureDevice {

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

AuthorizationStatus authorizationStatusForVideo();
void setAuthorizationStatus(AuthorizationStatus status);
// Whether an input of the default video camera can be made.
bool canMakeDefaultInput();
void setCanMakeDefaultInput(bool possible);
// Back to a new device's camera.
void reset();

}  // namespace CaptureDevice
