#pragma once

// Registers the character graphic, animator front, models and hats with the type registry.
void RegisterPlayerGraphicTypes();
