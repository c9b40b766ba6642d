# How citybus builds its libraries: warnings and sanitizers as interface targets, one static
# library per source folder with its dependencies declared, and the checks that keep it that way.
#
# Layers, lowest first. A library may depend on its own layer and the ones below; an arrow that
# runs up is refused when CMake configures (declared dependency) and when the build links
# (a call into a library that was not declared).
set(CITYBUS_LAYERS platform game scenes app window)

# --- Warnings ---------------------------------------------------------------------------------
add_library(citybus_warnings INTERFACE)
target_compile_options(citybus_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(CITYBUS_WERROR)
  target_compile_options(citybus_warnings INTERFACE -Werror)
endif()
# GCC 12's -O3 inlining reports overlaps in std::string concatenation that cannot happen
# (-Wrestrict false positives); only the Release build inlines that far.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(citybus_warnings INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()

# --- Sanitizers -------------------------------------------------------------------------------
# OFF, ON (address + undefined behaviour) or thread.
add_library(citybus_sanitizers INTERFACE)
if(CITYBUS_SANITIZE STREQUAL "thread")
  set(_citybus_sanitize_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(CITYBUS_SANITIZE)
  set(_citybus_sanitize_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()
if(_citybus_sanitize_flags)
  target_compile_options(citybus_sanitizers INTERFACE ${_citybus_sanitize_flags})
  target_link_options(citybus_sanitizers INTERFACE ${_citybus_sanitize_flags})
endif()

# Every citybus target (library, executable, test, bench) gets both.
function(citybus_target_defaults target)
  target_link_libraries(${target} PRIVATE citybus_warnings citybus_sanitizers)
endfunction()

# Fails the configure step when a .cpp file in `dir` is not in `listed` (a file left out of its
# folder's list would otherwise just not be built, or a test not run).
function(citybus_check_listed dir listed)
  file(GLOB on_disk RELATIVE ${dir} ${dir}/*.cpp)
  foreach(file ${on_disk})
    if(NOT file IN_LIST listed)
      file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${file} is not listed in ${where}: add it to the list there")
    endif()
  endforeach()
endfunction()

# Fails the configure step when a folder under `root` holds files matching `pattern` but is not
# one of CITYBUS_FOLDERS (its files would not be built).
function(citybus_check_folders root pattern)
  file(GLOB_RECURSE found RELATIVE ${root} ${root}/${pattern})
  foreach(file ${found})
    get_filename_component(folder ${file} DIRECTORY)
    if(folder AND NOT folder IN_LIST CITYBUS_FOLDERS)
      file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${root}/${file})
      message(FATAL_ERROR "${where}: its folder is not in CITYBUS_FOLDERS (top-level CMakeLists.txt)")
    endif()
  endforeach()
endfunction()

# citybus_library(<name> LAYER <layer> SOURCES <file.cpp>... [DEPENDS <citybus library>...]
#                 [EXTERNAL <imported target>...] [OTHER <file.cpp>...])
# Defines the static library citybus_<name> from the listed files of the current folder. DEPENDS
# names other citybus libraries by their short name (level, platform...); EXTERNAL names
# third-party targets; OTHER lists files of the folder that other targets build (main.cpp).
# Headers are included from src/ as "folder/file.h".
function(citybus_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER" "SOURCES;DEPENDS;EXTERNAL;OTHER")
  if(NOT arg_LAYER IN_LIST CITYBUS_LAYERS)
    message(FATAL_ERROR "citybus_library(${name}): LAYER must be one of ${CITYBUS_LAYERS}")
  endif()
  citybus_check_listed(${CMAKE_CURRENT_SOURCE_DIR} "${arg_SOURCES};${arg_OTHER}")
  set(target citybus_${name})
  add_library(${target} STATIC ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  citybus_target_defaults(${target})
  foreach(dep ${arg_DEPENDS})
    target_link_libraries(${target} PUBLIC citybus_${dep})
  endforeach()
  target_link_libraries(${target} PUBLIC ${arg_EXTERNAL})
  set_property(TARGET ${target} PROPERTY CITYBUS_LAYER ${arg_LAYER})
  set_property(TARGET ${target} PROPERTY CITYBUS_DEPENDS ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY CITYBUS_LIBRARIES ${name})
endfunction()

# Called once every library is defined: refuses declared dependencies that run up a layer, and
# builds one link check per library. The check links the whole library (every object, used or
# not) against only what it declared, so a call into an undeclared library fails the build.
function(citybus_check_layers)
  get_property(libraries GLOBAL PROPERTY CITYBUS_LIBRARIES)
  set(stub ${PROJECT_BINARY_DIR}/layer_check_main.cpp)
  file(WRITE ${stub} "int main() { return 0; }\n")
  foreach(name ${libraries})
    set(target citybus_${name})
    get_property(layer TARGET ${target} PROPERTY CITYBUS_LAYER)
    get_property(deps TARGET ${target} PROPERTY CITYBUS_DEPENDS)
    list(FIND CITYBUS_LAYERS ${layer} rank)
    foreach(dep ${deps})
      if(NOT TARGET citybus_${dep})
        message(FATAL_ERROR "citybus_${name} depends on ${dep}, which is no citybus library")
      endif()
      get_property(dep_layer TARGET citybus_${dep} PROPERTY CITYBUS_LAYER)
      list(FIND CITYBUS_LAYERS ${dep_layer} dep_rank)
      if(dep_rank GREATER rank)
        message(FATAL_ERROR "citybus_${name} (layer ${layer}) may not depend on citybus_${dep} (layer ${dep_layer})")
      endif()
    endforeach()
    set(check citybus_layer_check_${name})
    add_executable(${check} ${stub})
    citybus_target_defaults(${check})
    target_link_options(${check} PRIVATE -Wl,--whole-archive $<TARGET_FILE:${target}> -Wl,--no-whole-archive)
    target_link_libraries(${check} PRIVATE ${target})
    set_property(TARGET ${check} PROPERTY RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/layer_check)
  endforeach()
endfunction()
