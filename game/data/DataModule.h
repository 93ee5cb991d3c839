#pragma once

// Registers the record types by the names authored data uses, the data manager, and the data
// content checks. Called once per runtime from the game's registration.
void RegisterDataTypes();
