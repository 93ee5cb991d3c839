#pragma once

// Registers the offer points and the play screen's booster controls, countdowns and clock.
void RegisterOfferTypes();
