if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "GCC before 13 destroys temporaries in co_await twice. Use clang 16: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -pthread)
add_link_options(-pthread)
if(ZUMI_WERROR)
  add_compile_options(-Werror)
endif()
if(ZUMI_SANITIZERS)
  add_compile_options(-fsanitize=${ZUMI_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=${ZUMI_SANITIZERS})
endif()

# Compiles every source file under FOLDERS (but not under EXCEPT) into one layer. Layers are object libraries because
# components register themselves: a linker would drop from an archive those that only content refers to.
function(zumi_layer name)
  cmake_parse_arguments(ARG "" "EXCEPT" "FOLDERS;USES;WRAPS" ${ARGN})
  list(TRANSFORM ARG_FOLDERS APPEND "/*.cpp")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDERS})
  if(ARG_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCEPT}")
  endif()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_WRAPS})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
endfunction()

# A program that runs the app.
function(zumi_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${ZUMI_LAYERS})
  add_dependencies(${name} art)
endfunction()
