lumora_test(tutorial_tests logic
  tutorial/onboarding_test.cpp
)
