lumora_test(engine_tests logic
  platform/engine_test.cpp
  platform/routine_test.cpp
)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/store.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/store.cmake)
endif()
