#pragma once

// Registers the parkour bots' component and record types, and their content check.
void RegisterBotsTypes();
