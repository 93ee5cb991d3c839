// The engine tests' loopback HTTP server, built into the game tests as well.
#include "engine/platform/LoopbackHttpServer.cpp"
