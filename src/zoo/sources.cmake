# Enclosures: the pen, its wandering animals, the money table, the feeder and the panel.
set(ZOO_SOURCES
  src/zoo/enclos.cpp
  src/zoo/ai_animal_enclos.cpp
  src/zoo/money_table.cpp
  src/zoo/food_filler.cpp
  src/zoo/feeding_gauge.cpp
  src/zoo/ui_enclos_manager.cpp
)
