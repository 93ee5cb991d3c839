// The entry point SDL's Android activity calls in libmain.so: the desktop program's main,
// compiled as ParkourMain for Android (game/CMakeLists.txt), with the command line SDL passes.
#ifdef __ANDROID__

#include <SDL.h>  // declares SDL_main

int ParkourMain(int argc, char** argv);

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    return ParkourMain(argc, argv);
}

#endif  // __ANDROID__
