/*
 * Supplies the Dutch texts of the game as one table from key to text, filled when the object is
 * constructed. BuildTables makes one such object and stores it under the code "nl", and I18N then
 * looks texts up in it by key. The keys are the contract with the rest of the program, while the
 * wording can change without touching other code.
 */
#include "localization/lang.h"

namespace lumora {

// Runs when the language list is built, even if Dutch is not the language in use. LanguagePartOf
// cuts a locale at the first separator, so "nl_NL.UTF-8" and "nl_BE" both give "nl" and select
// this table.
Dutch::Dutch() {
  // The keys double as names of scene objects: TranslateAllText writes a text only where the
  // object name equals a key, so a renamed key leaves that object with its old text. Adjacent
  // literals are joined with nothing between them, so the space at the end of a piece matters: "om
  // te " and "bewegen." give "om te bewegen."
  lang = {
      {"TextSettings", "Instellingen"},
      {"TextSound", "Geluid"},
      {"TextVibration", "Trillen"},
      {"TextPrivacy", "Privacybeleid"},
      {"TextSavane", "Savanne"},
      {"TextForest", "Bos"},
      {"TextArctic", "Arctis"},
      {"TextJungle", "Jungle"},
      {"TextLocked", "Vergrendeld"},
      {"TextUpgrades", "Verbeteringen"},
      {"TextActions", "Acties"},
      {"TextFill", "Vullen"},
      {"TextFood", "Voer"},
      {"TextCollect", "Ophalen"},
      {"TextNumber", "Aantal bezoekers"},
      {"TextSpeed", "Snelheid van bezoekers"},
      {"TextWelcome", "WELKOM"},
      {"TextOnboarding0",
       "Hallo, dierenverzorger, en welkom in Lumora!\n"
       "We leren je de basis van het verzorgen van je dierentuin. Sleep over het scherm om te "
       "bewegen."},
      {"TextOnboarding1", "Goed gedaan! Laten we je eerste dier gaan zoeken. Ga naar de helikopter."},
      {"TextOnboarding2", "Reis naar de savanne"},
      {"TextOnboarding3", "Mooi, hier niet ver vandaan moet een olifant zijn! Zoek er een en tik erop!"},
      {"TextOnboarding4", "Oké, het lijkt erop dat hij slaapt! Laten we hem nu meenemen!"},
      {"TextOnboarding5", "Prima, laten we nu teruggaan naar de dierentuin! Ga naar de helikopter."},
      {"TextOnboarding6", "Kijk eens naar dit verblijf"},
      {"TextOnboarding7",
       "In dit verblijf van de dierentuin kun je je olifanten kwijt. Laten we de olifant "
       "toevoegen die je hebt gevangen!"},
      {"TextOnboarding8", "Goed, laten we hem nu wat eten geven."},
      {"TextOnboarding9", "Tik op het scherm om de voerbak helemaal te vullen."},
      {"TextOnboarding10", "Uitstekend! Onthoud dat mensen alleen betalen als je dieren goed verzorgd worden."},
      {"TextOnboarding11",
       "Laten we nu kijken of er mensen je prachtige dierentuin willen bezoeken! Ga naar de "
       "boot."},
      {"TextOnboarding12", "Verhoog het maximale aantal bezoekers om je dierentuin te openen!"},
      {"TextOnboarding13", "Goed gedaan, daar is je eerste bezoeker! Wacht nu tot hij je verblijf bezoekt."},
      {"TextOnboarding14", "Mooi, je hebt je eerste geld verdiend! Ga naar het verblijf om het geld op te halen."},
      {"TextOnboarding15",
       "Nu je rijk bent, waarom zou je je dierentuin niet wat uitbreiden? Laten we een paar "
       "uitbreidingen kopen!"},
      {"TextOnboarding16",
       "Goed bezig!\n"
       "Je hebt meer geld nodig om je dierentuin te verbeteren en nieuwe dieren vrij te spelen. "
       "Ga terug naar de savanne om meer olifanten te halen!"},
      {"TextChooseYourPlayer", "Kies je personage"},
      {"TextShop", "Winkel"},
      {"TextCollectAll", "Alles ophalen"},
      {"TextSelected", "Geselecteerd"},
      {"TextUnlocked", "Ontgrendeld"},
      {"TextSold", "VERKOCHT"},
      {"TextNotificationFood", "Je dieren hebben binnenkort geen eten meer"},
      {"TextTravelOnboarding", "Om een gebied te ontgrendelen, moet je minstens één bijbehorend verblijf ontgrendelen"},
      {"TextAimHint", "Sleep om te richten, laat los om te schieten"},
  };
}

}  // namespace lumora
