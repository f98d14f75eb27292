/*
 * Holds the Hungarian texts that I18N serves while the language code is "hu". The constructor
 * fills the table in one assignment, and the lookups only read it afterwards. A scene pass matches
 * the keys against object names, and other code can ask for a single text by its key.
 */
#include "localization/lang.h"

namespace lumora {

// BuildTables adds this table last, but lookups compare codes, so the position only shows to code
// that walks langs(). "hu_HU.UTF-8" is reduced to "hu" and finds it. "hun" is accepted as a
// language part too, yet it equals no stored code, and SetLang then selects English.
Hungarian::Hungarian() {
  // A new key has to be added here as well as in the other languages, since a missing one is not
  // borrowed from English. Literals on following lines form one text with no space put in: "néhány
  // " and "bővítést!" become "néhány bővítést!". The letters "ő" and "ű" are outside ASCII, so the
  // file's encoding must be kept.
  lang = {
      {"TextSettings", "Beállítások"},
      {"TextSound", "Hang"},
      {"TextVibration", "Rezgés"},
      {"TextPrivacy", "Adatvédelmi irányelvek"},
      {"TextSavane", "Szavanna"},
      {"TextForest", "Erdő"},
      {"TextArctic", "Sarkvidék"},
      {"TextJungle", "Dzsungel"},
      {"TextLocked", "Zárolva"},
      {"TextUpgrades", "Fejlesztések"},
      {"TextActions", "Műveletek"},
      {"TextFill", "Feltöltés"},
      {"TextFood", "Eleség"},
      {"TextCollect", "Begyűjtés"},
      {"TextNumber", "Látogatók száma"},
      {"TextSpeed", "Látogatók sebessége"},
      {"TextWelcome", "ÜDVÖZLÜNK"},
      {"TextOnboarding0",
       "Szia, gondozó, üdv a Lumora állatkertben!\n"
       "Megtanítjuk, hogyan gondoskodj az állatkertedről. A mozgáshoz húzd az ujjad a képernyőn."},
      {"TextOnboarding1", "Szép munka! Keressük meg az első állatodat. Menj a helikopterhez."},
      {"TextOnboarding2", "Utazz a szavannára"},
      {"TextOnboarding3", "Remek, nem messze kell lennie egy elefántnak! Keresd meg, és koppints rá!"},
      {"TextOnboarding4", "Úgy tűnik, alszik! Vigyük magunkkal most!"},
      {"TextOnboarding5", "Nagyszerű, most menjünk vissza az állatkertbe! Menj a helikopterhez."},
      {"TextOnboarding6", "Nézd meg ezt a kifutót"},
      {"TextOnboarding7", "Ebbe a kifutóba teheted az elefántjaidat. Tegyük be azt, amelyiket elkaptad!"},
      {"TextOnboarding8", "Jó, most adjunk neki enni."},
      {"TextOnboarding9", "Érintsd meg a képernyőt, amíg meg nem telik az etető."},
      {"TextOnboarding10", "Kiváló! Ne feledd, az emberek csak akkor fizetnek, ha jól bánsz az állataiddal."},
      {"TextOnboarding11", "Most nézzük meg, akar-e valaki ellátogatni a csodálatos állatkertedbe! Menj a hajóhoz."},
      {"TextOnboarding12", "Növeld a látogatók maximális számát, hogy megnyithasd az állatkertedet!"},
      {"TextOnboarding13", "Szép munka, megérkezett az első látogatód! Most várd meg, amíg megnézi a kifutódat."},
      {"TextOnboarding14", "Remek, megkerested az első pénzedet! Menj a kifutóhoz, és vedd fel a pénzt."},
      {"TextOnboarding15",
       "Most, hogy gazdag vagy, miért ne bővítenéd egy kicsit az állatkertedet? Vegyünk néhány "
       "bővítést!"},
      {"TextOnboarding16",
       "Szép volt!\n"
       "Több pénz kell az állatkerted fejlesztéséhez és új állatok feloldásához. Menj vissza a "
       "szavannára további elefántokért!"},
      {"TextChooseYourPlayer", "Válaszd ki a karakteredet"},
      {"TextShop", "Bolt"},
      {"TextCollectAll", "Összes begyűjtése"},
      {"TextSelected", "Kiválasztva"},
      {"TextUnlocked", "Feloldva"},
      {"TextSold", "ELADVA"},
      {"TextNotificationFood", "Az állataidnak hamarosan elfogy az eleségük"},
      {"TextTravelOnboarding", "Egy terület feloldásához legalább egy hozzá tartozó kifutót fel kell oldanod"},
      {"TextAimHint", "Húzd a célzáshoz, engedd el a lövéshez"},
  };
}

}  // namespace lumora
