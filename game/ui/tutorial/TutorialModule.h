#pragma once

// Registers the tutorial aids: the click tutorial and its hole, the speech bubble, the moving
// hand, the tester's panel and the first-run starters.
void RegisterTutorialTypes();
