# Tests, benchmarks and fuzz targets. All are found by their place and name.

include(GoogleTest)

morvane_library(test_support FOLDERS tests/support EXCLUDE _test\\.cpp$ USES app pack serve GTest::gmock)
# Only this file knows where the checkout is, so that the others are cached across checkouts.
set_source_files_properties(tests/support/project_paths.cpp PROPERTIES COMPILE_DEFINITIONS
    "MORVANE_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";MORVANE_BIN_DIR=\"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}\"")

# tests/NAME/**/*_test.cpp make the program test-NAME, with the label NAME. Each test runs in a
# process of its own, which gives each its own report. The program also runs whole, as Whole.test-NAME
# with the labels NAME and whole, its tests shuffled, so that a test that leans on what another left in
# the process fails. gtest prints the seed of the order; GTEST_RANDOM_SEED=N replays it. A long program
# runs whole in shards, each a process of its own with a share of the tests: Whole.test-NAME.KofN, with
# the label long too.
set(whole_shards_e2e 8)
file(GLOB folders CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/*)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/${folder}/*_test.cpp)
    if(sources)
        morvane_program(test-${folder} SOURCES ${sources} USES test_support GTest::gmock_main PCH pch_tests)
        add_dependencies(test-${folder} programs)
        gtest_discover_tests(test-${folder} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
            PROPERTIES LABELS ${folder} TIMEOUT 300)

        set(shards 1)
        if(DEFINED whole_shards_${folder})
            set(shards ${whole_shards_${folder}})
        endif()
        foreach(shard RANGE 1 ${shards})
            set(name Whole.test-${folder})
            set(labels ${folder} whole)
            if(shards GREATER 1)
                string(APPEND name .${shard}of${shards})
                list(APPEND labels long)
            endif()
            math(EXPR index "${shard} - 1")
            add_test(NAME ${name} COMMAND test-${folder} --gtest_shuffle)
            # A high cost starts them first, before ctest has timed a run.
            set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 1200 COST 1000
                ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
        endforeach()
    endif()
endforeach()

morvane_library(figures FOLDERS bench EXCLUDE _bench\\.cpp$ USES test_support benchmark::benchmark)
file(GLOB sources CONFIGURE_DEPENDS bench/*_bench.cpp)
morvane_program(morvane-bench SOURCES ${sources} USES figures PCH pch_tests)
set_target_properties(figures morvane-bench PROPERTIES EXCLUDE_FROM_ALL ON)
add_dependencies(morvane-bench programs)

# fuzz/NAME_fuzz.cpp makes fuzz-NAME. Without libFuzzer it plays fuzz/corpus/NAME/, as a test.
add_custom_target(fuzzers)
morvane_library(corpus_player FOLDERS fuzz/player USES support)
file(GLOB sources CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
foreach(source IN LISTS sources)
    string(REGEX REPLACE ".*/(.*)_fuzz\\.cpp$" "\\1" name ${source})
    morvane_program(fuzz-${name} SOURCES ${source} USES client)
    add_dependencies(fuzzers fuzz-${name})
    if(MORVANE_LIBFUZZER)
        target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(fuzz-${name} PRIVATE corpus_player)
        add_test(NAME Corpus.${name} COMMAND fuzz-${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
        set_tests_properties(Corpus.${name} PROPERTIES LABELS corpus)
    endif()
endforeach()
