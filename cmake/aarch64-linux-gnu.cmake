# Cross-building for 64-bit ARM Linux with Debian's cross compiler and the arm64 development
# packages installed side by side with the native ones (multiarch). scripts/check-arm64 uses it;
# the test executables run under qemu-user through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and their CMake packages come from the arm64 folders; headers from the shared
# /usr/include; programs (pkg-config, the code generators) from the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_program(PARKOUR_QEMU_AARCH64 qemu-aarch64)
if(PARKOUR_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PARKOUR_QEMU_AARCH64})
endif()
