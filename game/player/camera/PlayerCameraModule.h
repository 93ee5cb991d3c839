#pragma once

// Registers the camera rotator, camera controller and view points with the type registry.
void RegisterPlayerCameraTypes();
