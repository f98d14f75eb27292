set(STORE_SOURCES
  src/platform/store/stored_settings.cpp
  src/platform/store/data_dir.cpp
)
