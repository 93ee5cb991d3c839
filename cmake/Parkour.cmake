# Shared helpers for the project's own targets.

# Warnings are errors in our own code (never in third-party headers, which are included as SYSTEM).
function(parkour_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()

# parkour_engine_module(NAME SOURCES... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# Declares the static library engine_<NAME> and records it so the module registration
# file and the executables pick it up without anyone editing a central list.
function(parkour_engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(engine_${name} STATIC ${ARG_SOURCES})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  parkour_warnings(engine_${name})
  set_property(GLOBAL APPEND PROPERTY PARKOUR_ENGINE_MODULES ${name})
endfunction()
