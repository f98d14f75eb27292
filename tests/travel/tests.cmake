lumora_test(travel_tests logic
  travel/travel_test.cpp
)
