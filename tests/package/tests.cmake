# The Debian package, built and unpacked into a temporary root (label "package"; `make test`
# runs it after every other test, alone).
add_test(NAME package_check COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_package.sh ${CMAKE_BINARY_DIR})
set_tests_properties(package_check PROPERTIES LABELS package RUN_SERIAL ON TIMEOUT 180)
