set(BOT_CONTENT_SOURCES
  src/content/bots/boat_bot.cpp
  src/content/bots/bot.cpp
  src/content/bots/economy_bot.cpp
  src/content/bots/feeding_bot.cpp
  src/content/bots/pointer_walker.cpp
  src/content/bots/travel_bot.cpp
)
