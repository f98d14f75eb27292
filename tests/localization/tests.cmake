lumora_test(localization_tests logic
  localization/lang_tables_test.cpp
  localization/i18n_test.cpp
  localization/translate_all_text_test.cpp
  localization/standing_text_test.cpp
  localization/line_break_test.cpp
)
