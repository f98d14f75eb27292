lumora_test(zoo_tests logic
  zoo/enclos_test.cpp
  zoo/money_table_test.cpp
  zoo/panel_test.cpp
  zoo/feeding_test.cpp
  zoo/pen_animal_test.cpp
)
