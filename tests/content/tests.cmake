lumora_test(content_tests logic
  content/biome_area_test.cpp
  content/shapes_test.cpp
  content/zoo_world_test.cpp
)
