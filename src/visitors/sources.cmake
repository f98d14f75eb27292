set(VISITOR_SOURCES
  src/visitors/boat.cpp
  src/visitors/ui_boat_manager.cpp
  src/visitors/visitor.cpp
  src/visitors/visitor_emoji_player.cpp
  src/visitors/visitor_skin_manager.cpp
)
