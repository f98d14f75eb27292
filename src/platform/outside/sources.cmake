set(OUTSIDE_SOURCES
  src/platform/outside/service_log.cpp
  src/platform/outside/analytics.cpp
  src/platform/outside/orvane_kit.cpp
  src/platform/outside/outside_services.cpp
)
