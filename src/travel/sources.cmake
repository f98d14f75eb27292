# Travel by helicopter between the zoo and the biomes.
set(TRAVEL_SOURCES
  src/travel/travel.cpp
)
