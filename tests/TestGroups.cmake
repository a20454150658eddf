# CTest tests that each run a group of one test program's GoogleTest cases in one process.
#
# With a CTest test per case, a sanitized test run spends most of its time starting processes. Here ctest lists a
# program's cases when it starts (as gtest_discover_tests' PRE_TEST mode does, again whenever the program is newer
# than the list) and makes a few tests of them, named after the program's folder in tests/ and the suites they run:
#
#   render.RunEndCommand                      a suite of tests/render (the program test_render);
#   paths.AllMasksTest+HostPathsTest+MaskTest+TextLayerTest
#                                             consecutive light suites;
#   render.Examples/ThreadCount (2 of 6)      a chunk of a suite too heavy for one process;
#   fault_campaign.Scenes/FaultCampaign (locus)
#                                             the cases of ORVANE_TESTS_TOGETHER that name the same scene;
#   StopSignals.EachRaisesTheAbortWithItsReason
#                                             a case of ORVANE_TESTS_ALONE, by itself, under the name
#                                             gtest_discover_tests gives it: files that set properties on single
#                                             cases (fault_campaign/kept_renders.cmake.in) still find it.
#
# A case weighs about the tenths of a second it takes, 1 unless ORVANE_TESTS_WEIGHTS says more, and a process takes
# cases up to ORVANE_TESTS_GROUP_WEIGHT: few slow cases share a process, so that none becomes the run's tail, and
# light ones fill it, so that starting it costs little. A test's COST is its weight: ctest starts the heaviest
# first. A failing test shows the output of all its cases, and gtest's summary at its end names those that failed.
# Cases named DISABLED_ make one disabled test per suite.
#
# `ctest -R RenderJob` runs the test that holds a suite. One case by hand, from build/test/tests where ctest runs:
#   ./test_render --gtest_filter='RenderJob.APipeWhoseReaderLeftFailsTheWriteWithItsReason'

# Cases that need a process of their own (regular expressions on Suite.Case).
set(ORVANE_TESTS_ALONE
  # kept_renders.cmake gives each the fixture that keeps its scene's render for the FaultCampaign cases, and the kept
  # renders' folder.
  "^Scenes/CleanRender\\."
  # Swap the process's signal handlers and raise stop signals at it, heard by a thread.
  "^StopSignals\\."
  # Compare the growth of the process's peak memory: after a case that peaked higher, nothing would grow.
  "^FrameSprites\\.(FourHundredMillion|TwoBillion)"
  "^AtomOrderTables\\.(TwoBillionCopies|ABakeBuildsNoAtomTable)"
  "^PngRead\\.CompressedTextIsNeitherInflatedNorKept$"
  # Compare the peaks of child renders, and change ASAN_OPTIONS in the environment every later child inherits.
  "PeakMemory\\."
  # Asks whether the plug-in file is still loaded, which any case keeping it open would answer.
  "^PluginUnloadTest\\."
  # Ignores SIGPIPE, or puts a pipe at the standard input, until the case ends.
  "^RenderJob\\.APipeWhoseReaderLeftFailsTheWriteWithItsReason$"
  "^PngReadWait\\.StandardInputFedByAPipeThatStallsHearsTheStop$"
)

# Cases that share a process with their like only (regular expressions on Suite.Case, whose first group names the
# process): kept_renders.cmake has each scene's FaultCampaign cases wait for the CleanRender case keeping its render.
set(ORVANE_TESTS_TOGETHER
  "^Scenes/FaultCampaign\\.[A-Za-z]+/([A-Za-z0-9_]+)_0_[0-9]+_seed[0-9]+$"
)

# Cases that take seconds: pairs of a regular expression and the tenths of a second each takes, sanitized, on one
# core (the first pair that matches). Measured with ctest --output-junit; a case missing here weighs 1.
set(ORVANE_TESTS_WEIGHTS
  "^InPlaceSignals\\." 300                            # runs under strace, held seconds at chosen calls
  "PeakMemory\\." 200                                 # two renders of large frames in children
  "^ParameterSuggestions\\.EverySuggestionIsFoundByTheReader$" 130
  "^PluginUnloadTest\\." 130
  "^InPlaceRoom\\.NewBytesOverTheOldFilesHolesAreCounted$" 90
  "^StopSignals\\.ASignalThatEndsTheRunRemovesTheTemporaryFiles$" 80
  "^FrameWorldStop\\." 70
  "^ElementStreamTest\\.CacheHoldsNoMoreTimesThanItsBound$" 50
  "^BakeOption\\.BakesAtTheRenderResolution$" 45
  "^CurveStrokeTest\\.HugeDiscsAreFoldedBetweenAbortPolls$" 40
  "^PutOverBackgroundStop\\." 40
  "^HugeCounts\\.LineSlidBeyondTheIntRangeDrawsEveryCopy$" 30
  "^Examples/ThreadCount\\." 20                       # every example scene, three depths, three thread counts
  "^Generators/FrameSpritesNesting\\..*At$" 25        # sprites up to the bound, made before it refuses more
  "^Writers/OutputPaths\\..*/Level9$" 20
  "^RunEndCommand\\." 20
  "^Depths/TransferOracle\\." 20
  "^Walks/AtomOrderTablesBound\\." 10
  "^Modes/ReducedResolution\\." 5
  "^Scenes/ThreadCounts\\." 3
  "^Scenes/FaultCampaign\\." 5
)
set(ORVANE_TESTS_GROUP_WEIGHT 100)

if(NOT DEFINED ORVANE_TESTS_PROGRAM)
  # Included by tests/CMakeLists.txt: makes the include file through which ctest lists the program's cases and
  # registers its tests.
  function(orvane_add_test_groups target)
    set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT "\
if(NOT EXISTS [==[$<TARGET_FILE:${target}>]==])
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS [==[${tests_file}]==] OR
   NOT [==[${tests_file}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR
   NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]==])
  set(ORVANE_TESTS_PROGRAM [==[$<TARGET_FILE:${target}>]==])
  set(ORVANE_TESTS_TARGET ${target})
  set(ORVANE_TESTS_FILE [==[${tests_file}]==])
  set(ORVANE_TESTS_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  include([==[${CMAKE_CURRENT_FUNCTION_LIST_FILE}]==])
endif()
include([==[${tests_file}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
  endfunction()
  return()
endif()

# Included by ctest with ORVANE_TESTS_PROGRAM set: lists the program's cases and writes its tests to
# ORVANE_TESTS_FILE.

# Adds to `script` a test `name` running the program with the arguments before PROPERTIES, and its properties.
function(add_program_test name)
  string(REPLACE "<semicolon>" ";" name "${name}")
  string(REPLACE "<open>" "[" name "${name}")
  string(REPLACE "<close>" "]" name "${name}")
  set(arguments "")
  set(properties "")
  set(into arguments)
  foreach(word IN LISTS ARGN)
    if(word STREQUAL "PROPERTIES")
      set(into properties)
    else()
      string(APPEND ${into} " [==[${word}]==]")
    endif()
  endforeach()
  string(APPEND script "add_test([==[${name}]==] [==[${ORVANE_TESTS_PROGRAM}]==]${arguments})\n"
         "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${ORVANE_TESTS_WORKING_DIR}]==]"
         "${properties})\n")
  string(REPLACE ";" "\\;" name "${name}")
  set(script "${script}" PARENT_SCOPE)
  set(names "${names};${name}" PARENT_SCOPE)
endfunction()

# The weight ORVANE_TESTS_WEIGHTS gives the case.
function(weight_of out case)
  set(${out} 1 PARENT_SCOPE)
  set(expressions ${ORVANE_TESTS_WEIGHTS})
  while(expressions)
    list(POP_FRONT expressions expression weight)
    if(case MATCHES "${expression}")
      set(${out} ${weight} PARENT_SCOPE)
      return()
    endif()
  endwhile()
endfunction()

# Whether `value` matches one of the regular expressions after it, and the first group of the first it matches.
function(first_match matched group value)
  foreach(expression IN LISTS ARGN)
    if(value MATCHES "${expression}")
      set(${matched} TRUE PARENT_SCOPE)
      set(${group} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${matched} FALSE PARENT_SCOPE)
  set(${group} "" PARENT_SCOPE)
endfunction()

# The open group: its cases, the filters that ask for them, its name and weight.
macro(close_group)
  if(NOT "${group_filters}" STREQUAL "")
    list(JOIN group_filters ":" filter)
    add_program_test("${program}.${group_name}" "--gtest_filter=${filter}" PROPERTIES COST ${group_weight})
  endif()
  set(group_filters "")
  set(group_name "")
  set(group_weight 0)
endmacro()

function(write_test_groups)
  execute_process(COMMAND "${ORVANE_TESTS_PROGRAM}" --gtest_list_tests WORKING_DIRECTORY "${ORVANE_TESTS_WORKING_DIR}"
                  TIMEOUT 60 OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ORVANE_TESTS_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
  endif()
  string(REGEX REPLACE "^test_" "" program "${ORVANE_TESTS_TARGET}")

  # A parameter's value, after the # of its line, may hold anything: ; [ and ] would split or join list elements.
  string(REPLACE ";" "<semicolon>" listing "${listing}")
  string(REPLACE "[" "<open>" listing "${listing}")
  string(REPLACE "]" "<close>" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.( +#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_${suite} "")
    elseif(line MATCHES "^  ([^ ]+)( +#.*)?$")
      list(APPEND cases_${suite} "${CMAKE_MATCH_1}")
      set(comment_${suite}.${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endif()
  endforeach()

  set(script "")
  set(names "")
  set(group_filters "")
  set(group_name "")
  set(group_weight 0)
  foreach(suite IN LISTS suites)
    set(disabled "")
    set(grouped "")
    set(weights "")
    set(suite_weight 0)
    set(keys "")
    foreach(case IN LISTS cases_${suite})
      set(full "${suite}.${case}")
      weight_of(weight "${full}")
      first_match(alone unused "${full}" ${ORVANE_TESTS_ALONE})
      first_match(together key "${full}" ${ORVANE_TESTS_TOGETHER})
      if(full MATCHES "(^|\\.)DISABLED_")
        list(APPEND disabled "${full}")
      elseif(alone)
        # Suite.Case/value, as gtest_discover_tests names a value-parameterized case shown by its index.
        string(REGEX REPLACE "/[0-9]+ +# +GetParam\\(\\) = " "/" name "${full}${comment_${full}}")
        add_program_test("${name}" "--gtest_filter=${full}"
                         PROPERTIES COST ${weight} SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
      elseif(together)
        list(FIND keys "${key}" known)
        if(known EQUAL -1)
          list(APPEND keys "${key}")
          set(together_${key} "")
          set(together_weight_${key} 0)
        endif()
        list(APPEND together_${key} "${full}")
        math(EXPR together_weight_${key} "${together_weight_${key}} + ${weight}")
      else()
        list(APPEND grouped "${full}")
        list(APPEND weights ${weight})
        math(EXPR suite_weight "${suite_weight} + ${weight}")
      endif()
    endforeach()

    if(disabled)
      # Named apart from the suite's other cases, when it has some.
      set(name "${program}.${suite}")
      if(NOT suite MATCHES "^DISABLED_")
        string(APPEND name " (disabled cases)")
      endif()
      list(JOIN disabled ":" filter)
      add_program_test("${name}" "--gtest_filter=${filter}" --gtest_also_run_disabled_tests PROPERTIES DISABLED TRUE)
    endif()
    foreach(key IN LISTS keys)
      list(JOIN together_${key} ":" filter)
      add_program_test("${program}.${suite} (${key})" "--gtest_filter=${filter}"
                       PROPERTIES COST ${together_weight_${key}})
    endforeach()
    if(NOT grouped)
      continue()
    endif()

    list(LENGTH grouped count)
    if(suite_weight GREATER ORVANE_TESTS_GROUP_WEIGHT AND count GREATER 1)
      # Chunks of about equal weight, each asking for its cases by name.
      close_group()
      math(EXPR chunks "(${suite_weight} + ${ORVANE_TESTS_GROUP_WEIGHT} - 1) / ${ORVANE_TESTS_GROUP_WEIGHT}")
      if(chunks GREATER count)
        set(chunks ${count})
      endif()
      math(EXPR share "(${suite_weight} + ${chunks} - 1) / ${chunks}")
      # Each case's chunk first (a heavy case may fill one alone, leaving fewer), then the chunks.
      set(chunk_of "")
      set(chunk 1)
      set(filled 0)
      foreach(weight IN LISTS weights)
        if(filled GREATER_EQUAL share)
          math(EXPR chunk "${chunk} + 1")
          set(filled 0)
        endif()
        list(APPEND chunk_of ${chunk})
        math(EXPR filled "${filled} + ${weight}")
      endforeach()
      set(chunks ${chunk})
      set(chunk 1)
      foreach(full weight case_chunk IN ZIP_LISTS grouped weights chunk_of)
        if(NOT case_chunk EQUAL chunk)
          close_group()
          set(chunk ${case_chunk})
        endif()
        set(group_name "${suite} (${chunk} of ${chunks})")
        if(chunks EQUAL 1)
          set(group_name "${suite}")
        endif()
        list(APPEND group_filters "${full}")
        math(EXPR group_weight "${group_weight} + ${weight}")
      endforeach()
      close_group()
      continue()
    endif()

    # A light suite joins the open group while the group stays light.
    math(EXPR together "${group_weight} + ${suite_weight}")
    if(together GREATER ORVANE_TESTS_GROUP_WEIGHT)
      close_group()
    endif()
    if(NOT "${group_name}" STREQUAL "")
      string(APPEND group_name "+${suite}")
    else()
      set(group_name "${suite}")
    endif()
    # A suite all of whose cases are here is asked for by its name.
    list(LENGTH cases_${suite} listed)
    if(listed EQUAL count)
      list(APPEND group_filters "${suite}.*")
    else()
      list(APPEND group_filters ${grouped})
    endif()
    math(EXPR group_weight "${group_weight} + ${suite_weight}")
  endforeach()
  close_group()

  # As gtest_discover_tests' TEST_LIST: the tests made, for files setting properties on them.
  string(REGEX REPLACE "^;" "" names "${names}")
  string(APPEND script "set(${ORVANE_TESTS_TARGET}_TESTS [==[${names}]==])\n")
  file(WRITE "${ORVANE_TESTS_FILE}" "${script}")
endfunction()

write_test_groups()
