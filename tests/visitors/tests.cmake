lumora_test(visitor_tests logic
  visitors/boat_test.cpp
  visitors/visitor_test.cpp
  visitors/visitor_look_test.cpp
)
