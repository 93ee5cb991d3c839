#pragma once

// Registers the session's screens (play, checkpoint, room map, death and end screens).
void RegisterScreenTypes();
