# The Android build (android/app/build.gradle runs this CMake project through the NDK). There is
# no pkg-config or Debian package there: the libraries the engine uses are built from source
# trees and given the same target names the modules link on Linux, so no module changes.
#   PARKOUR_SDL2_DIR          an SDL 2 source tree (2.26 or later)
#   PARKOUR_THIRD_PARTY_DIR   bullet3/, recastnavigation/, sqlite/ (the amalgamation: sqlite3.c),
#                             curl/ and mbedtls/, json/ (nlohmann), glm/, stb/
set(PARKOUR_SDL2_DIR "" CACHE PATH "SDL 2 source tree")
set(PARKOUR_THIRD_PARTY_DIR "" CACHE PATH "folder of the other libraries' source trees")
set(tp ${PARKOUR_THIRD_PARTY_DIR})
foreach(dir ${PARKOUR_SDL2_DIR} ${tp}/bullet3 ${tp}/recastnavigation ${tp}/sqlite ${tp}/curl ${tp}/mbedtls
            ${tp}/json ${tp}/glm ${tp}/stb)
  if(NOT EXISTS ${dir})
    message(FATAL_ERROR "Android build: ${dir} not found (see android/README.md)")
  endif()
endforeach()
set(BUILD_SHARED_LIBS OFF)

# SDL: the shared libSDL2.so that SDL's activity loads, plus its Java side (build.gradle).
add_subdirectory(${PARKOUR_SDL2_DIR} ${CMAKE_BINARY_DIR}/third_party/SDL2)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2)

# OpenGL ES 3 from the NDK. The renderer's stb headers ride along with it (its only other
# include folder is Debian's /usr/include/stb).
find_library(PARKOUR_GLES3 GLESv3 REQUIRED)
find_library(PARKOUR_EGL EGL REQUIRED)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::GLESV2 INTERFACE ${PARKOUR_GLES3} ${PARKOUR_EGL})
target_include_directories(PkgConfig::GLESV2 SYSTEM INTERFACE ${tp}/stb)

# Bullet.
set(BUILD_BULLET2_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_CPU_DEMOS OFF CACHE BOOL "" FORCE)
set(BUILD_EXTRAS OFF CACHE BOOL "" FORCE)
set(BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BUILD_OPENGL3_DEMOS OFF CACHE BOOL "" FORCE)
add_subdirectory(${tp}/bullet3 ${CMAKE_BINARY_DIR}/third_party/bullet3 EXCLUDE_FROM_ALL)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_link_libraries(PkgConfig::BULLET INTERFACE BulletDynamics BulletCollision LinearMath)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${tp}/bullet3/src)

# Recast/Detour, with its headers where Debian puts them (<recastnavigation/DetourNavMesh.h>).
set(RECASTNAVIGATION_DEMO OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_TESTS OFF CACHE BOOL "" FORCE)
set(RECASTNAVIGATION_EXAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${tp}/recastnavigation ${CMAKE_BINARY_DIR}/third_party/recastnavigation EXCLUDE_FROM_ALL)
file(GLOB recast_headers ${tp}/recastnavigation/*/Include/*.h)
foreach(h ${recast_headers})
  get_filename_component(name ${h} NAME)
  configure_file(${h} ${CMAKE_BINARY_DIR}/third_party/include/recastnavigation/${name} COPYONLY)
endforeach()
set(RECAST_INCLUDE_DIR ${CMAKE_BINARY_DIR}/third_party/include CACHE PATH "" FORCE)
set(RECAST_LIB Recast CACHE STRING "" FORCE)
set(DETOUR_LIB Detour CACHE STRING "" FORCE)
set(DETOUR_CROWD_LIB DetourCrowd CACHE STRING "" FORCE)
set(DETOUR_TILECACHE_LIB DetourTileCache CACHE STRING "" FORCE)

# SQLite from its amalgamation.
add_library(parkour_sqlite3 STATIC ${tp}/sqlite/sqlite3.c)
target_include_directories(parkour_sqlite3 SYSTEM PUBLIC ${tp}/sqlite)
target_compile_definitions(parkour_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SQLITE3 INTERFACE parkour_sqlite3)

# libcurl over mbedTLS (no OpenSSL on Android).
set(ENABLE_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ENABLE_TESTING OFF CACHE BOOL "" FORCE)
add_subdirectory(${tp}/mbedtls ${CMAKE_BINARY_DIR}/third_party/mbedtls EXCLUDE_FROM_ALL)
set(MBEDTLS_INCLUDE_DIRS ${tp}/mbedtls/include CACHE PATH "" FORCE)
set(MBEDTLS_LIBRARY mbedtls CACHE STRING "" FORCE)
set(MBEDX509_LIBRARY mbedx509 CACHE STRING "" FORCE)
set(MBEDCRYPTO_LIBRARY mbedcrypto CACHE STRING "" FORCE)
set(CURL_USE_MBEDTLS ON CACHE BOOL "" FORCE)
set(CURL_USE_OPENSSL OFF CACHE BOOL "" FORCE)
set(BUILD_CURL_EXE OFF CACHE BOOL "" FORCE)
set(CURL_USE_LIBPSL OFF CACHE BOOL "" FORCE)
set(CURL_USE_LIBSSH2 OFF CACHE BOOL "" FORCE)
add_subdirectory(${tp}/curl ${CMAKE_BINARY_DIR}/third_party/curl EXCLUDE_FROM_ALL)
add_library(PkgConfig::CURL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::CURL INTERFACE CURL::libcurl)

# Header-only libraries under the names find_package gives them on Linux.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${tp}/json/include)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${tp}/glm)

# The modules' pkg_check_modules(NAME REQUIRED IMPORTED_TARGET ...) calls find the targets
# made above instead of asking pkg-config (which the NDK does not have).
find_package(PkgConfig QUIET)
function(pkg_check_modules prefix)
  if(TARGET PkgConfig::${prefix})
    set(${prefix}_FOUND TRUE PARENT_SCOPE)
    return()
  endif()
  message(FATAL_ERROR "Android build: no library for ${prefix} (cmake/android/Dependencies.cmake)")
endfunction()
