lumora_test(content_tests logic
  content/shapes_test.cpp
  content/zoo_world_test.cpp
)
