#pragma once

// Registers the rival racers' types: the bot crowd and its ranking, the jumper bots and their
// manager.
void RegisterRivalsTypes();
