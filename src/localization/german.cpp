/*
 * Provides the German wording for the game's menus, tutorial steps and notices as a table from key
 * to text. The object is made together with the other languages on the first use of the language
 * list and stays there for later lookups. Switching language therefore selects another table and
 * builds nothing.
 */
#include "localization/lang.h"

namespace lumora {

// The code "de" given in BuildTables is what ties this class to a locale. "de_AT.UTF-8" and "DE"
// both end up as "de", since the region is cut off and capitals are lowered.
German::German() {
  // Get and TranslateAllText treat a gap differently. If a key is absent, Get returns the
  // missing-translation notice, but TranslateAllText skips the object and its text stays as it
  // was. A key with an empty text gives the notice in both. Split literals join without a
  // separator, so "ein " keeps its last space to give "ein paar Erweiterungen!".
  lang = {
      {"TextSettings", "Einstellungen"},
      {"TextSound", "Ton"},
      {"TextVibration", "Vibration"},
      {"TextPrivacy", "Datenschutzerklärung"},
      {"TextSavane", "Savanne"},
      {"TextForest", "Wald"},
      {"TextArctic", "Arktis"},
      {"TextJungle", "Dschungel"},
      {"TextLocked", "Gesperrt"},
      {"TextUpgrades", "Verbesserungen"},
      {"TextActions", "Aktionen"},
      {"TextFill", "Auffüllen"},
      {"TextFood", "Futter"},
      {"TextCollect", "Einsammeln"},
      {"TextNumber", "Anzahl der Besucher"},
      {"TextSpeed", "Tempo der Besucher"},
      {"TextWelcome", "WILLKOMMEN"},
      {"TextOnboarding0",
       "Hallo, Tierpfleger, und willkommen in Lumora!\n"
       "Wir zeigen dir, wie du dich um deinen Zoo kümmerst. Zieh den Finger über den Bildschirm, "
       "um dich zu bewegen."},
      {"TextOnboarding1", "Gut gemacht! Jetzt suchen wir dein erstes Tier. Geh zum Hubschrauber."},
      {"TextOnboarding2", "Flieg in die Savanne"},
      {"TextOnboarding3", "Gut, ganz in der Nähe müsste ein Elefant sein! Such ihn und tippe ihn an!"},
      {"TextOnboarding4", "Okay, er scheint zu schlafen! Nehmen wir ihn gleich mit!"},
      {"TextOnboarding5", "Prima, jetzt geht's zurück in den Zoo! Geh zum Hubschrauber."},
      {"TextOnboarding6", "Sieh dir dieses Gehege an"},
      {"TextOnboarding7",
       "In dieses Gehege kannst du deine Elefanten bringen. Setzen wir den hinein, den du "
       "gefangen hast!"},
      {"TextOnboarding8", "Gut, jetzt geben wir ihm etwas zu fressen."},
      {"TextOnboarding9", "Tippe auf den Bildschirm, bis der Futtertrog voll ist."},
      {"TextOnboarding10", "Ausgezeichnet! Denk daran: Die Besucher zahlen nur, wenn es deinen Tieren gut geht."},
      {"TextOnboarding11", "Mal sehen, ob jemand deinen wunderbaren Zoo besuchen möchte! Geh zum Boot."},
      {"TextOnboarding12", "Erhöhe die maximale Besucherzahl, um deinen Zoo zu eröffnen!"},
      {"TextOnboarding13", "Gut gemacht, da ist dein erster Besucher! Warte jetzt, bis er dein Gehege besucht."},
      {"TextOnboarding14", "Sehr gut, du hast dein erstes Geld verdient! Geh zum Gehege und hol es ab."},
      {"TextOnboarding15",
       "Jetzt, wo du reich bist: Warum vergrößerst du deinen Zoo nicht ein wenig? Kaufen wir ein "
       "paar Erweiterungen!"},
      {"TextOnboarding16",
       "Toll gemacht!\n"
       "Du brauchst mehr Geld, um deinen Zoo zu verbessern und neue Tiere freizuschalten. Flieg "
       "zurück in die Savanne und hol dir mehr Elefanten!"},
      {"TextChooseYourPlayer", "Wähle deine Figur"},
      {"TextShop", "Shop"},
      {"TextCollectAll", "Alles einsammeln"},
      {"TextSelected", "Ausgewählt"},
      {"TextUnlocked", "Freigeschaltet"},
      {"TextSold", "VERKAUFT"},
      {"TextNotificationFood", "Deinen Tieren geht bald das Futter aus"},
      {"TextTravelOnboarding", "Um ein Gebiet freizuschalten, musst du mindestens ein passendes Gehege freischalten"},
      {"TextAimHint", "Zieh zum Zielen, lass zum Schießen los"},
  };
}

}  // namespace lumora
