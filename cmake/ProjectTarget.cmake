# Shared settings of every target of the project: warnings as errors,
# reproducible floating point, includes written from the repository root.
function(project_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Werror
                         -ffp-contract=off)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A library of the project with an explicit source list.
function(project_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  project_target_defaults(${target})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
endfunction()

# A GoogleTest program registered with CTest; tests are judged by exit code.
# THREADS marks a program whose code runs on more than one thread: its tests
# carry the label `threads` and it joins the target `thread_tests`, which is
# what the thread-sanitizer preset builds and runs.
function(project_test target)
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  project_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels "")
  if(ARG_THREADS)
    set(labels LABELS threads)
    add_dependencies(thread_tests ${target})
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;SANDBOX_ASSETS=${PROJECT_SOURCE_DIR}/assets"
               ${labels}
    DISCOVERY_TIMEOUT 60)
endfunction()

# A Google Benchmark program; reported by hand, never asserted.
function(project_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  project_target_defaults(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
endfunction()
