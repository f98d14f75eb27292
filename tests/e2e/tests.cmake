# Drives the real lumora binary (release build only).
add_executable(e2e_tests e2e/process.cpp e2e/run_test.cpp e2e/store_test.cpp e2e/window_test.cpp e2e/bot_test.cpp
  e2e/moves_test.cpp e2e/tutorial_bot_test.cpp)
target_link_libraries(e2e_tests PRIVATE lumora_test_support SQLite::SQLite3 PkgConfig::STB GTest::gtest_main)
target_compile_definitions(e2e_tests PRIVATE LUMORA_BINARY="$<TARGET_FILE:lumora>")
add_dependencies(e2e_tests lumora)
gtest_discover_tests(e2e_tests PROPERTIES LABELS e2e DISCOVERY_TIMEOUT 60)
