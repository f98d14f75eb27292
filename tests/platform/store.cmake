# The stored settings, the data-dir lock and the simulated outside services.
lumora_test(store_tests logic platform/store_test.cpp)
lumora_test(services_tests logic platform/services_test.cpp)
