lumora_test(content_tests logic
  content/biome_area_test.cpp
  content/floor_themes_test.cpp
  content/visitor_paths_test.cpp
  content/shapes_test.cpp
  content/zoo_world_test.cpp
  content/species_model_test.cpp
  content/species_picture_test.cpp
  content/stored_values_test.cpp
  content/synthesized_sounds_test.cpp
  content/biome_animals_test.cpp
  content/biome_landscape_test.cpp
  content/helicopter_test.cpp
  content/hunt_looks_test.cpp
  content/onboarding_look_test.cpp
  content/pen_dressing_test.cpp
  content/painted_once_test.cpp
)
target_sources(content_tests PRIVATE content/pointer_walker_test.cpp)

# The whole zoo bought by walking: a long run of the real zoo scene, release build only.
lumora_test(zoo_purchase_tests content
  content/buy_zoo_test.cpp
)
target_sources(content_tests PRIVATE content/visitor_figure_test.cpp content/boat_dock_test.cpp
  content/keeper_lane_test.cpp)

# The visitors in the real zoo over ten minutes of game time: their income and a crowd of 300,
# release build only.
if(NOT LUMORA_LOGIC_TESTS_ONLY)
  lumora_test(visitor_income_tests content
    content/visitor_income_test.cpp
  )
endif()

# Trips from the real zoo to the hunting biomes and back.
target_sources(content_tests PRIVATE content/travel_round_trip_test.cpp)

# Fifty rounds of trips from the real zoo to the five biomes: memory and live objects as after
# the first round, release build only.
if(NOT LUMORA_LOGIC_TESTS_ONLY)
  lumora_test(travel_rounds_tests content
    content/fifty_trips_test.cpp
  )
endif()
