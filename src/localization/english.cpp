/*
 * Supplies the English texts, which also serve players whose language has no table. SetLang falls
 * back to the code "en" when the requested code is unknown, and BuildTables puts this table under
 * that code. The fallback covers a whole language and not single keys: a key missing from another
 * table is not looked up here.
 */
#include "localization/lang.h"

namespace lumora {

// Must stay registered under "en", the value of defaultLang, because CurrentTable dereferences the
// table that SetLang leaves selected. For example, LANG="C" gives an empty code, no table matches
// it, and the game runs on this one.
English::English() {
  // A key left out or given an empty text makes Get return the missing-translation notice followed
  // by the key, as in "Translation missing for TextShop". The \n in TextOnboarding0 and
  // TextOnboarding16 is a real line break in the text, while the break between two literals in the
  // source adds nothing.
  lang = {
      {"TextSettings", "Settings"},
      {"TextSound", "Sound"},
      {"TextVibration", "Vibration"},
      {"TextPrivacy", "Privacy Policy"},
      {"TextSavane", "Savanna"},
      {"TextForest", "Forest"},
      {"TextArctic", "Artic"},
      {"TextJungle", "Jungle"},
      {"TextLocked", "Locked"},
      {"TextUpgrades", "Upgrades"},
      {"TextActions", "Actions"},
      {"TextFill", "Fill"},
      {"TextFood", "Food"},
      {"TextCollect", "Collect"},
      {"TextNumber", "Number of visitors"},
      {"TextSpeed", "Visitor speed"},
      {"TextWelcome", "WELCOME"},
      {"TextOnboarding0",
       "Hello, keeper, and welcome to Lumora!\n"
       "We'll teach you the basics of caring for your zoo. Drag on the screen to move."},
      {"TextOnboarding1", "Nice job, let's find your first animal ! Reach the helicopter."},
      {"TextOnboarding2", "Travel to savannah"},
      {"TextOnboarding3", "Good, there should be an elephant not so far ! Find one and tap on it !"},
      {"TextOnboarding4", "Ok, looks like it's sleeping ! Let's take it now !"},
      {"TextOnboarding5", "Fine, let's come back to the zoo now ! Reach the helicopter"},
      {"TextOnboarding6", "Take a look at this enclosure"},
      {"TextOnboarding7", "You can drop your elephants in this zoo enclosure, let's add the one you caught !"},
      {"TextOnboarding8", "Good, now let's give it some food."},
      {"TextOnboarding9", "Touch the screen to fill the feeder until it's full."},
      {"TextOnboarding10", "Excellent ! Remember that people will only pay if your animals are well treated."},
      {"TextOnboarding11", "Now let's see if some people want to visit your wonderful zoo ! Let's reach the boat"},
      {"TextOnboarding12", "Upgrade your maximum visitors number to inaugurate your zoo!"},
      {"TextOnboarding13", "Nice job, you have your first visitor ! Now wait for him to visit your enclosure."},
      {"TextOnboarding14", "Good, you earned your first money ! Let's reach the enclosure to claim the money."},
      {"TextOnboarding15", "Now that you're rich, why not to expand your zoo a little ? Let's buy some expansions!"},
      {"TextOnboarding16",
       "Well done!\n"
       "You need more money to improve your zoo and unlock new animals. Go back to the savanna "
       "to get more elephants!"},
      {"TextChooseYourPlayer", "Choose your player"},
      {"TextShop", "Shop"},
      {"TextCollectAll", "Collect All"},
      {"TextSelected", "Selected"},
      {"TextUnlocked", "Unlocked"},
      {"TextSold", "SOLD"},
      {"TextNotificationFood", "Your animals will soon run out of food"},
      {"TextTravelOnboarding", "To unlock an area, you must unlock at least one matching enclosure"},
      {"TextAimHint", "Drag to aim, release to shoot"},
  };
}

}  // namespace lumora
