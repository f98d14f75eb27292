set(INTERFACE_CONTENT_SOURCES
  src/content/interface/widgets.cpp
  src/content/interface/hud.cpp
  src/content/interface/privacy_screen.cpp
  src/content/interface/loading_screen_look.cpp
  src/content/interface/cross_promo_card.cpp
  src/content/interface/enclos_panel.cpp
)
