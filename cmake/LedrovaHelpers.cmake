# Helpers shared by every folder's CMakeLists.

# Compiler warnings used by every target of the project.
function(ledrova_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow-uncaptured-local,-Wshadow=local>
        -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
    if(LEDROVA_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Each layer's include folder holds one link, <layer> -> src/<layer>: code includes headers by
# their path below src/ ("core/db/database.h"), and only the folders of the layers a target
# links are on its include path.
# Sets `ledrova_layer_include` to that folder (src/CMakeLists.txt, src/app).
function(ledrova_layer_include_folder layer)
    set(folder "${CMAKE_BINARY_DIR}/include/${layer}")
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${layer}" "${folder}/${layer}" SYMBOLIC)
    set(ledrova_layer_include "${folder}" PARENT_SCOPE)
endfunction()

# Adds every direct child folder of `dir` that holds a CMakeLists.txt, in name order,
# so a feature or core area is added by adding its folder. Names after `dir` are skipped.
function(ledrova_add_child_folders dir)
    file(GLOB children LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(child IN_LIST ARGN)
            continue()
        endif()
        if(IS_DIRECTORY "${dir}/${child}" AND EXISTS "${dir}/${child}/CMakeLists.txt")
            add_subdirectory("${dir}/${child}")
        endif()
    endforeach()
endfunction()

# Adds C++ sources of the calling folder to its layer's library (ledrova_core, ledrova_devices,
# ledrova_shared or ledrova_features: the first folder below src/). Code includes every header
# by its path below src/ ("features/products/data/list_controller.h"), so any two folders
# may hold headers of the same name. Only the generated QML type registrations include
# headers by bare file name: they see the calling folder, and a header that carries QML
# macros (by convention the folder's one `<folder>_qml.h` of QML_FOREIGN wrappers) must
# have a file name no other folder uses; this stops the configuration when one does.
function(ledrova_core_sources)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX MATCH "^[^/]+" layer "${folder}")
    set(target ledrova_${layer})
    target_sources(${target} PRIVATE ${ARGN})
    # Unity build (src/CMakeLists.txt): the .cpp files of a feature or core area are compiled
    # together, at most eight per batch, so that an edit recompiles only its batch. The file-local
    # names of one area (anonymous namespace, static, using at file scope) are therefore distinct:
    # two alike would fail to compile or, with other parameters, silently overload each other
    # (scripts/check-unity-names finds them). A macro defined at file scope would reach the next
    # files: such a file is compiled alone.
    string(REGEX MATCH "^[^/]+/[^/]+" area "${folder}")
    string(MAKE_C_IDENTIFIER "${area}" area)
    get_property(position GLOBAL PROPERTY "LEDROVA_UNITY_FILES_${area}")
    if(NOT position)
        set(position 0)
    endif()
    foreach(file IN LISTS ARGN)
        if(NOT file MATCHES "\\.cpp$")
            continue()
        endif()
        file(STRINGS "${file}" macros LIMIT_COUNT 1 REGEX "^#define ")
        if(NOT macros AND LEDROVA_UNITY_BUILD)
            math(EXPR batch "${position} / 8")
            # The batch file includes it by its path below src/ (CMake's own batches name the
            # checkout's absolute path, which a compiler cache cannot share between clones).
            # (a generated file by its path from the batch file's folder).
            get_filename_component(absolute "${file}" ABSOLUTE)
            string(FIND "${absolute}" "${PROJECT_BINARY_DIR}/" in_build)
            if(in_build EQUAL 0)
                file(RELATIVE_PATH path "${PROJECT_BINARY_DIR}/src/unity" "${absolute}")
            else()
                file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}/src" "${absolute}")
            endif()
            set_property(GLOBAL APPEND PROPERTY "LEDROVA_UNITY_BATCH_${area}_${batch}" "${path}")
            get_property(batches GLOBAL PROPERTY LEDROVA_UNITY_BATCHES_${layer})
            if(NOT "${area}_${batch}" IN_LIST batches)
                set_property(GLOBAL APPEND PROPERTY LEDROVA_UNITY_BATCHES_${layer} "${area}_${batch}")
            endif()
            set_source_files_properties("${file}" TARGET_DIRECTORY ${target}
                PROPERTIES HEADER_FILE_ONLY ON)
            math(EXPR position "${position} + 1")
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY "LEDROVA_UNITY_FILES_${area}" ${position})
    foreach(file IN LISTS ARGN)
        if(NOT file MATCHES "\\.h$")
            continue()
        endif()
        file(STRINGS "${file}" qml_lines REGEX "^[ \t]*QML_(ELEMENT|NAMED_ELEMENT|SINGLETON|FOREIGN|VALUE_TYPE|ANONYMOUS|UNCREATABLE|ATTACHED)")
        if(NOT qml_lines)
            continue()
        endif()
        get_filename_component(name "${file}" NAME)
        get_property(owner GLOBAL PROPERTY "LEDROVA_QML_HEADER_${name}")
        if(owner AND NOT owner STREQUAL CMAKE_CURRENT_SOURCE_DIR)
            message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${name} carries QML macros and "
                "${owner} has a header of that name too; the QML registrations include headers by "
                "bare name: move the QML macros into a uniquely named <folder>_qml.h wrapper.")
        endif()
        set_property(GLOBAL PROPERTY "LEDROVA_QML_HEADER_${name}" "${CMAKE_CURRENT_SOURCE_DIR}")
    endforeach()
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_property(SOURCE "${binary_dir}/${target}_qmltyperegistrations.cpp"
        TARGET_DIRECTORY ${target} APPEND PROPERTY INCLUDE_DIRECTORIES "${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# Adds QML files of the calling folder to the QML module "Ledrova" (created after every folder
# has been read, see src/CMakeLists.txt).
function(ledrova_qml_files)
    foreach(file IN LISTS ARGN)
        get_filename_component(path "${file}" ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY LEDROVA_QML_FILES "${path}")
    endforeach()
endfunction()

# Adds resources (images, fonts) of the calling folder to the QML module.
function(ledrova_qml_resources)
    foreach(file IN LISTS ARGN)
        get_filename_component(path "${file}" ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY LEDROVA_QML_RESOURCES "${path}")
    endforeach()
endfunction()

# Makes `target` use the one precompiled header of the tests (made by ledrova_test_support).
function(ledrova_use_test_pch target)
    if(target STREQUAL "ledrova_test_support")
        return() # its moc file holds every fake's and fixture's: it takes the header
    endif()
    target_precompile_headers(${target} REUSE_FROM ledrova_test_support)
    # The moc file of a test is mostly empty: loading the large header would be its whole cost.
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Unity build of a test executable or of the test support: its .cpp files are compiled
# together, at most eight per batch. The classes of one area share most of what they
# instantiate (the database, the fake tenant, the screens' fixtures), which a separate compile
# of each file makes again. Each batch file includes its files by their path below `base` (a
# folder on the target's include path), so that a compiler cache serves every clone. Names
# local to a file must not repeat in another file of its target.
function(ledrova_batch_sources target base)
    if(NOT LEDROVA_UNITY_BUILD)
        return()
    endif()
    set(paths)
    set(files)
    foreach(file IN LISTS ARGN)
        if(file MATCHES "\\.cpp$")
            get_filename_component(absolute "${file}" ABSOLUTE)
            file(RELATIVE_PATH path "${base}" "${absolute}")
            list(APPEND paths "${path}")
            list(APPEND files "${file}")
        endif()
    endforeach()
    list(LENGTH paths count)
    if(count LESS 2)
        return()
    endif()
    set_source_files_properties(${files} PROPERTIES HEADER_FILE_ONLY ON)
    set(position 0)
    set(includes)
    foreach(path IN LISTS paths)
        string(APPEND includes "#include \"${path}\"\n")
        math(EXPR position "${position} + 1")
        math(EXPR full "${position} % 8")
        if(full EQUAL 0 OR position EQUAL count)
            math(EXPR batch "(${position} - 1) / 8")
            set(batch_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_batch_${batch}.cpp")
            file(CONFIGURE OUTPUT "${batch_file}"
                CONTENT "// Generated by ledrova_batch_sources(): one batch of ${target}'s files.\n${includes}")
            target_sources(${target} PRIVATE "${batch_file}")
            set(includes)
        endif()
    endforeach()
endfunction()

# A Qt Test executable registered with CTest. Usage:
#   ledrova_add_test(NAME tst_sync SOURCES tst_a.cpp tst_b.cpp helper.h [LIBS ...] [QML]
#                    [LABELS ...] [TIMEOUT s])
# Test classes of one area that share fixtures go into one executable: with more than one
# tst_*.cpp each file's class becomes its own CTest test, named after the file, run as
# `<NAME> <file base name>` (support/test_environment.h). QML: the test loads QML, so it
# links the QML modules and their plugins; other tests link only the core library.
# Tests run with the offscreen platform.
function(ledrova_add_test)
    cmake_parse_arguments(T "QML" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    qt_add_executable(${T_NAME} ${T_SOURCES})
    ledrova_batch_sources(${T_NAME} "${PROJECT_SOURCE_DIR}/tests" ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ledrova_test_support ${T_LIBS})
    if(T_QML)
        target_link_libraries(${T_NAME} PRIVATE ledrova_test_qml)
    endif()
    ledrova_use_test_pch(${T_NAME})
    ledrova_set_warnings(${T_NAME})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(classes)
    set(own_main OFF)
    foreach(source IN LISTS T_SOURCES)
        if(source MATCHES "(^|/)(tst_[^/]*)\\.cpp$")
            list(APPEND classes "${CMAKE_MATCH_2}")
        elseif(source MATCHES "_main\\.cpp$")
            set(own_main ON) # an executable with a main of its own is one CTest test
        endif()
    endforeach()
    if(own_main)
        set(classes ${T_NAME})
    endif()
    list(LENGTH classes class_count)
    set(tests)
    if(class_count GREATER 1)
        target_link_libraries(${T_NAME} PRIVATE ledrova_test_group_main) # compiled once for all
        target_compile_definitions(${T_NAME} PRIVATE LEDROVA_TEST_GROUP)
        foreach(class IN LISTS classes)
            add_test(NAME ${class} COMMAND ${T_NAME} ${class})
            list(APPEND tests ${class})
        endforeach()
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set(tests ${T_NAME})
    endif()
    set_tests_properties(${tests} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        LABELS "${T_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_QUICK_CONTROLS_STYLE=Material")
    # A clean tree has no timings for CTest to order by: the long ones (screens driven click
    # by click, the end-to-end runs) start first, so none is left running alone at the end.
    foreach(test IN LISTS tests)
        if(test MATCHES "(_screens|_e2e)$")
            set_tests_properties(${test} PROPERTIES COST 100)
        elseif(T_QML)
            set_tests_properties(${test} PROPERTIES COST 10)
        endif()
    endforeach()
endfunction()

# Names the calling feature's setup function, `void <function>(AppScope &scope)`, defined in
# the feature's own sources: setUpFeatures() (src/features/feature_setups.h) calls every
# feature's, in folder order. A feature registers there what core runs for it (its synced
# entities, its hooks and providers), so adding one touches only its folder.
function(ledrova_feature_setup function)
    set_property(GLOBAL APPEND PROPERTY LEDROVA_FEATURE_SETUPS "${function}")
endfunction()

# Adds table headers (LEDROVA_DECLARE_TABLE, core/db/table_declaration.h) of the calling
# folder, core's or a feature's, with for each the file that compiles the row reading and
# writing of its tables once (LEDROVA_DB_ROW_IO), made from the header's declarations.
function(ledrova_table_headers)
    set(row_io_files)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    foreach(header IN LISTS ARGN)
        # A table added to a header reaches its file at the next build.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
        file(STRINGS "${header}" declarations REGEX "^LEDROVA_DECLARE_TABLE")
        set(instances "")
        foreach(declaration IN LISTS declarations)
            string(REGEX REPLACE "^LEDROVA_DECLARE_TABLE[A-Z_]*\\(([A-Za-z0-9_]+), *([A-Za-z0-9_]+),.*$"
                "LEDROVA_DB_COMPILE_ROW_IO(\\1, \\2)\n" instance "${declaration}")
            string(APPEND instances "${instance}")
        endforeach()
        string(REGEX REPLACE "\\.h$" "_row_io.cpp" output "${CMAKE_CURRENT_BINARY_DIR}/${header}")
        set(include "${folder}/${header}")
        file(CONFIGURE OUTPUT "${output}" CONTENT [[
// Made by src/@folder@/CMakeLists.txt from @header@.
#include "@include@"

@instances@]] @ONLY)
        list(APPEND row_io_files "${output}")
    endforeach()
    ledrova_core_sources(${ARGN} ${row_io_files})
endfunction()

# Names the function that fills the calling feature's manifest (core/manifest/feature_manifest.h:
# its menu entries, tables and upgrade steps, numbered documents and stock-moving lines),
# defined in the feature's own sources; FeatureManifests::declared() lists every feature's.
function(ledrova_feature_manifest function)
    set_property(GLOBAL APPEND PROPERTY LEDROVA_FEATURE_MANIFESTS "${function}")
endfunction()

# Declares the calling feature's routes (the feature is its folder): each "<path> <name>
# <Screen>", then "title" for a route whose extra value is an optional title and
# "query=mode" or "query=contact" for the query parameters it reads (core/router/route.h).
# FULL_WINDOW routes stack above everything, SHELL routes inside the main shell. The route
# table (RouteTable::declared(), generated by src/CMakeLists.txt) holds every feature's, the
# full-window ones first, each feature's in the order given: a fixed segment before a
# parameter at the same place ("/vouchers/new" before "/vouchers/:id").
function(ledrova_feature_routes)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "FULL_WINDOW;SHELL")
    get_filename_component(feature "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    foreach(placement IN ITEMS FULL_WINDOW SHELL)
        foreach(route IN LISTS arg_${placement})
            set_property(GLOBAL APPEND PROPERTY "LEDROVA_ROUTES_${placement}" "${feature} ${route}")
        endforeach()
    endforeach()
endfunction()

# Runs moc for every AUTOMOC target of `dir` and its subfolders without the compiler's own
# include folders (the standard library, /usr/include). moc reads every header it can find,
# and those were about half of each run; no QObject, macro or Q_MOC_INCLUDE that its output
# depends on is there (scripts/check-moc-output makes every moc file with them again and
# compares). Called once every target exists.
function(ledrova_automoc_without_system_headers dir)
    if(NOT CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        return()
    endif()
    set(wrapper "${CMAKE_BINARY_DIR}/automoc")
    get_target_property(moc Qt6::moc LOCATION)
    set(patterns)
    foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        list(APPEND patterns "\"-I${folder}\"")
    endforeach()
    list(JOIN patterns "|" implicit_patterns)
    configure_file("${PROJECT_SOURCE_DIR}/cmake/automoc.in" "${wrapper}" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
    set(folders "${dir}")
    while(folders)
        list(POP_FRONT folders folder)
        get_property(children DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${children})
        get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(automoc ${target} AUTOMOC)
            if(automoc)
                set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
            endif()
        endforeach()
    endwhile()
endfunction()
