# One GoogleTest program for each folder of tests/, a CTest entry for each Node test file, and the fuzz targets.
find_package(GTest REQUIRED)
include(GoogleTest)

add_library(test_common OBJECT cmake/Precompiled.cpp)
target_link_libraries(test_common PUBLIC common GTest::gmock)
target_include_directories(test_common PUBLIC tests)
target_precompile_headers(test_common PRIVATE cmake/Precompiled.h <gmock/gmock.h> <gtest/gtest.h>)

add_part(test_support GLOB tests/support/*.cpp USES test_common driver HEADER_FROM test_common)

file(GLOB folders CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/*)
list(REMOVE_ITEM folders support fuzz)
foreach(folder IN LISTS folders)
  add_program(${folder}_tests GLOB tests/${folder}/*.cpp USES test_support driver staff ${WHOLE_GAME} HEADER_FROM test_common)
  if(TARGET ${folder}_tests)
    gtest_discover_tests(${folder}_tests TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES TIMEOUT 900)
  endif()
endforeach()

# The engine's own tests look at what it hands to SDL.
target_include_directories(engine_tests SYSTEM PRIVATE ${SDL_INCLUDE_DIRS})

file(GLOB_RECURSE node_tests CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/*.test.mjs)
foreach(test IN LISTS node_tests)
  add_test(NAME ${test} COMMAND ${NODE} --test tests/${test} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  # The slowest tests start first, so that none of them is left running alone at the end.
  set_tests_properties(${test} PROPERTIES COST 20)
endforeach()

file(GLOB scripts CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests tests/scripts/*.txt)
foreach(script IN LISTS scripts)
  add_test(NAME ${script} COMMAND drive script ${CMAKE_SOURCE_DIR}/tests/${script})
endforeach()

# A script in another language, named on the command line.
add_test(NAME scripts/languages/veteran-zh-cn.txt
         COMMAND drive script ${CMAKE_SOURCE_DIR}/tests/scripts/languages/veteran-zh-cn.txt --language ZH_CN)

# The readers are built a second time with coverage marks, so that the fuzzer sees which branches an input reaches;
# the fuzz targets take those in place of the game's own copies.
set(fuzzed_sources src/data/json/RecordCodec.cpp src/data/json/RecordChecks.cpp src/data/json/Documents.cpp
                   src/data/cards/CardString.cpp src/foundation/ISec.cpp src/foundation/BrevolantUtils.cpp
                   src/foundation/CommonUtils.cpp)
add_library(fuzzed_readers OBJECT ${fuzzed_sources})
target_link_libraries(fuzzed_readers PRIVATE common)
target_compile_options(fuzzed_readers PRIVATE -fsanitize=fuzzer-no-link)
target_precompile_headers(fuzzed_readers PRIVATE cmake/Precompiled.h)
list(TRANSFORM fuzzed_sources REPLACE "[.]" "[.]")
list(JOIN fuzzed_sources "|" fuzzed_pattern)

# Short seeded runs of the driver's tireless players; see docs/testing.md for the long ones.
add_test(NAME drive.levels COMMAND drive levels --only "ZONE_0/NORMAL/[1-3]|ZONE_1/NORMAL/20|DAILY/35-50/1")
add_test(NAME drive.monkey.new COMMAND drive monkey --taps 600 --player new --seed 21)
add_test(NAME drive.monkey.rich COMMAND drive monkey --taps 600 --player rich --seed 22)
add_test(NAME drive.monkey.bad-luck COMMAND drive monkey --taps 400 --player rich --seed 23 --faults 0.2 --kills 0.01)
add_test(NAME drive.journey.bad-luck COMMAND drive journey --stages 1 --seed 24 --faults 0.2 --kills 0.005)
# A quit whose new start fails at a step, and shows the box that restarts the game.
add_test(NAME drive.journey.quits COMMAND drive journey --stages 1 --seed 4182 --faults 0.25 --kills 0.01 --quit-every 9
                                          --quit-offset 4)
# The friends' tutorial, reached after a fetch of the received requests has timed out.
add_test(NAME drive.journey.friends COMMAND drive journey --stages 4 --seed 5 --faults 0.2 --kills 0.005)

file(GLOB fuzzers CONFIGURE_DEPENDS tests/fuzz/*.cpp)
foreach(source IN LISTS fuzzers)
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source} $<TARGET_OBJECTS:fuzzed_readers>
                         "$<FILTER:$<TARGET_OBJECTS:game>,EXCLUDE,/(${fuzzed_pattern})[.]o$>")
  target_link_libraries(${name} PRIVATE common engine parse OpenSSL::Crypto)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_test(NAME fuzz.${name} COMMAND ${name} -seed=1 -runs=20000)
  set_tests_properties(fuzz.${name} PROPERTIES COST 50)
endforeach()

# An entry of the record's dictionaries whose key declares no merge rule does not build.
file(WRITE ${CMAKE_BINARY_DIR}/generated/UndeclaredEntry.cpp
     "#include \"backend/RecordEntries.h\"\nconstexpr mv::DataKey UNDECLARED{\"no_such_entry\"};\n")
add_test(NAME build.undeclared-entry COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${CMAKE_SOURCE_DIR}/src
                                             ${CMAKE_BINARY_DIR}/generated/UndeclaredEntry.cpp)
set_tests_properties(build.undeclared-entry PROPERTIES PASS_REGULAR_EXPRESSION
                                                       "NoMergeRuleIsDeclaredForThisKeyInRecordEntries")

# Nor does a statistic written by a rule other than the one its key declares: a best counted as a tally.
file(WRITE ${CMAKE_BINARY_DIR}/generated/StatisticOfAnotherRule.cpp
     "#include \"backend/RecordEntries.h\"\nconstexpr mv::TallyKey COUNTED_BEST{\"top_combo\"};\n")
add_test(NAME build.statistic-of-another-rule COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                                                      -I${CMAKE_SOURCE_DIR}/src
                                                      ${CMAKE_BINARY_DIR}/generated/StatisticOfAnotherRule.cpp)
set_tests_properties(build.statistic-of-another-rule PROPERTIES PASS_REGULAR_EXPRESSION
                                                               "NoMergeRuleIsDeclaredForThisKeyInRecordEntries")

# Nor does one that the game's statistics are told to count by a text of its key rather than by a declared key.
file(WRITE ${CMAKE_BINARY_DIR}/generated/StatisticByText.cpp
     "#include \"account/session/SessionManager.h\"\n"
     "void Count() { mv::SessionManager::Instance().SetTotalSessionValue(\"top_combo\", 1, true); }\n")
add_test(NAME build.statistic-by-text COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${CMAKE_SOURCE_DIR}/src
                                              ${CMAKE_BINARY_DIR}/generated/StatisticByText.cpp)
set_tests_properties(build.statistic-by-text PROPERTIES PASS_REGULAR_EXPRESSION
                                                        "NoMergeRuleIsDeclaredForThisKeyInRecordEntries")

# Nor does a write to the player's record by a column that its columns do not list with a rule, by an entry that no
# list declares, or of a whole dictionary of declared entries, into which a key of any kind could go; nor one by the
# logged-in user's row, which is handed out to be read, nor by the key that opens it to writing, which only the
# record's road makes.
set(record_write_undeclared_column "player.Record().Set(\"Mood\", 1)")
set(record_write_undeclared_column_fault NoMergeRuleIsDeclaredForThisColumnInRecordColumns)
set(record_write_undeclared_entry "player.EditData(\"lucky_number\") = 7")
set(record_write_undeclared_entry_fault NoMergeRuleIsDeclaredForThisKeyInRecordEntries)
set(record_write_whole_dictionary "player.Record().Edit(\"DataDict\")[\"lucky_number\"] = 7")
set(record_write_whole_dictionary_fault ThisDictionaryIsWrittenOnlyEntryByEntryByDeclaredKeys)
set(record_write_current_user "parse::Users::Current()->Set(\"Gold\", 1)")
set(record_write_current_user_fault "member function 'Set' has type .*'const parse::Object'.*not marked const")
set(record_write_current_user_by_key "parse::Users::CurrentToWrite({})->Set(\"Gold\", 1)")
set(record_write_current_user_by_key_fault "calling a private constructor of class 'parse::CurrentUserWriteKey'")
foreach(case undeclared_column undeclared_entry whole_dictionary current_user current_user_by_key)
  string(REPLACE "_" "-" name ${case})
  file(WRITE ${CMAKE_BINARY_DIR}/generated/RecordWrite-${name}.cpp
       "#include <nlohmann/json.hpp>\n#include \"account/record/PlayerRecord.h\"\n#include \"parse/Users.h\"\n"
       "void Write(mv::PlayerRecord& player) { ${record_write_${case}}; }\n")
  add_test(NAME build.record-write-${name} COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                                                   -I${CMAKE_SOURCE_DIR}/src
                                                   ${CMAKE_BINARY_DIR}/generated/RecordWrite-${name}.cpp)
  set_tests_properties(build.record-write-${name} PROPERTIES PASS_REGULAR_EXPRESSION
                                                             "${record_write_${case}_fault}")
endforeach()
