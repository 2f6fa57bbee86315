include(GoogleTest)

# korvintal_library(<name> [QT] [LINK <library>...])
# The sources of the current folder as the static library kv_<name>. QT runs moc and rcc on them.
function(korvintal_library name)
    cmake_parse_arguments(ARG "QT" "" "LINK" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    add_library(kv_${name} STATIC ${sources})
    target_include_directories(kv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kv_${name} PUBLIC ${ARG_LINK})
    if(ARG_QT)
        set_target_properties(kv_${name} PROPERTIES AUTOMOC ON AUTORCC ON)
        # Otherwise moc overlooks a header that appears after the first build.
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/kv_${name}_autogen/timestamp)
        target_link_libraries(kv_${name} PUBLIC Qt6::Widgets)
    endif()
endfunction()

# korvintal_tests(<name> LINK <library>...)
# The sources of the current folder as the program <name>_tests; ctest runs each test on its own.
function(korvintal_tests name)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${ARG_LINK} kv_test_support GTest::gmock_main)
    gtest_discover_tests(${name}_tests
        TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# korvintal_program(<name> SOURCES <file>... LINK <library>...)
# A benchmark or measuring program, built as bench/<name>.
function(korvintal_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINK})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(korvintal_add_folders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
