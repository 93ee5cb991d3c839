#pragma once

// Registers the service components (ads, remote values, analytics, connectivity) by the names
// authored data uses. Called once per runtime from the game's registration.
void RegisterServicesTypes();
