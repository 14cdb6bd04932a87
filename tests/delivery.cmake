# Tests of what comes with the program: installing it, the headless screenshot
# of tools/run.sh, the benchmark drivers, the key table and the manual page,
# the scripts without the source archives;
# included from tests/CMakeLists.txt.

# Each of the first two starts a private virtual display of its own, since it
# captures the screen.
add_test(NAME install.relocated
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/install_relocated.sh
          ${PROJECT_BINARY_DIR} $<TARGET_FILE:viewer> ${VIEWER_TEXTURE_DIR})
viewer_add_script_test(run.screenshot e2e/run_screenshot.sh)
set_tests_properties(install.relocated PROPERTIES LABELS e2e TIMEOUT 300)

if(TARGET frame_bench)
  add_test(NAME bench.smoke
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/bench_smoke.sh $<TARGET_FILE:frame_bench>)
  set_tests_properties(bench.smoke PROPERTIES LABELS e2e TIMEOUT 300)
endif()

# README.md's key table, description and notes, the desktop entry's Comment
# and the manual page come from packaging/keys.tsv and packaging/texts/: the
# README and the entry must hold what the generator makes, and the page must
# render with no groff warning.
add_test(NAME docs.shared_texts COMMAND bash ${PROJECT_SOURCE_DIR}/tools/texts.sh check)
add_test(NAME docs.manual_page
  COMMAND sh -c "warnings=$(LC_ALL=C.UTF-8 groff -ww -man -Tutf8 -z \"$1\" 2>&1) && [ -z \"$warnings\" ] || { echo \"$warnings\"; exit 1; }"
          sh ${PROJECT_BINARY_DIR}/doc/scene-viewer.1)
# The README's apt line and every install line of the docs come from
# tools/lib/packages.txt.
add_test(NAME docs.package_lines COMMAND bash ${PROJECT_SOURCE_DIR}/tools/lib/check-package-docs.sh)
# Every name the reference pages cite (files, tests, options, presets,
# variables, constants) exists where they say, and the figures they quote
# from the code are the code's.
add_test(NAME docs.references COMMAND bash ${PROJECT_SOURCE_DIR}/tools/lib/check-docs.sh)
set_tests_properties(docs.shared_texts docs.manual_page docs.package_lines docs.references
  PROPERTIES LABELS docs TIMEOUT 60)

# Without the source archives, the scripts that need them say so at once.
add_test(NAME scripts.missing_archives COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/missing_archives.sh)
set_tests_properties(scripts.missing_archives PROPERTIES LABELS e2e TIMEOUT 300)

# The instruction budget: per-frame instruction counts under callgrind against
# bench/instructions.budget. It runs alone (valgrind side by side with other
# tests disturbs the counts) and only in builds without sanitizers, whose
# counts would be another program's. Exit 77 means the budget was counted on
# another renderer.
if(TARGET frame_instructions AND NOT VIEWER_SANITIZE)
  add_test(NAME bench.instruction_budget
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/lib/instructions.sh
            --check ${PROJECT_SOURCE_DIR}/bench/instructions.budget
            $<TARGET_FILE:frame_instructions>)
  set_tests_properties(bench.instruction_budget PROPERTIES
    LABELS budget RUN_SERIAL TRUE SKIP_RETURN_CODE 77 TIMEOUT 1500)
endif()

# Google Benchmark is optional: without it the project still configures, says
# so in one line, and still has the instruction-count driver.
add_test(NAME build.without_benchmark
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/build_without_benchmark.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(build.without_benchmark PROPERTIES LABELS build TIMEOUT 300)
