/*
 * Fills the lang table with the Czech texts, keyed by the same identifiers as the Danish table.
 * The keys must stay as they are when a text is reworded; only the right-hand side is translated.
 * The letters with diacritics are written directly in the literals, so the source has to stay in
 * UTF-8.
 */
#include "localization/lang.h"

namespace lumora {

// The texts address the player informally and in the masculine singular ("chytil", "bohatý"), and
// a new line should keep that tone. Place names inside sentences are written out in their
// inflected form, "do savany" beside the label "Savana", so a label can't simply be pasted into a
// sentence.
Czech::Czech() {
  // Adjacent literals join with nothing between them, so a text split over two lines needs its
  // space before the closing quote, as in "do savany " followed by "pro další". After "\n" none is
  // needed, since a new line begins there.
  lang = {
      {"TextSettings", "Nastavení"},
      {"TextSound", "Zvuk"},
      {"TextVibration", "Vibrace"},
      {"TextPrivacy", "Zásady ochrany osobních údajů"},
      {"TextSavane", "Savana"},
      {"TextForest", "Les"},
      {"TextArctic", "Arktida"},
      {"TextJungle", "Džungle"},
      {"TextLocked", "Zamčeno"},
      {"TextUpgrades", "Vylepšení"},
      {"TextActions", "Akce"},
      {"TextFill", "Doplnit"},
      {"TextFood", "Krmivo"},
      {"TextCollect", "Vybrat"},
      {"TextNumber", "Počet návštěvníků"},
      {"TextSpeed", "Rychlost návštěvníků"},
      {"TextWelcome", "VÍTEJ"},
      {"TextOnboarding0",
       "Ahoj, ošetřovateli, vítej v zoo Lumora!\n"
       "Naučíme tě základy péče o tvou zoo. Pohybuješ se tažením prstu po obrazovce."},
      {"TextOnboarding1", "Dobrá práce! Pojďme najít tvé první zvíře. Dojdi k vrtulníku."},
      {"TextOnboarding2", "Leť do savany"},
      {"TextOnboarding3", "Dobře, nedaleko by měl být slon! Najdi ho a klepni na něj!"},
      {"TextOnboarding4", "Vypadá to, že spí! Vezměme ho s sebou!"},
      {"TextOnboarding5", "Výborně, teď se vraťme do zoo! Dojdi k vrtulníku."},
      {"TextOnboarding6", "Podívej se na tento výběh"},
      {"TextOnboarding7", "Do tohoto výběhu můžeš umístit své slony. Přidejme toho, kterého jsi chytil!"},
      {"TextOnboarding8", "Dobře, teď mu dáme něco k jídlu."},
      {"TextOnboarding9", "Ťukej na obrazovku, dokud nebude krmítko plné."},
      {"TextOnboarding10", "Skvělé! Pamatuj, že lidé zaplatí jen tehdy, když se o tvá zvířata dobře staráš."},
      {"TextOnboarding11", "Teď se podíváme, jestli někdo chce navštívit tvou úžasnou zoo! Dojdi k lodi."},
      {"TextOnboarding12", "Zvyš maximální počet návštěvníků a otevři svou zoo!"},
      {"TextOnboarding13", "Dobrá práce, máš prvního návštěvníka! Teď počkej, až navštíví tvůj výběh."},
      {"TextOnboarding14", "Dobře, vydělal jsi své první peníze! Dojdi k výběhu a vyber je."},
      {"TextOnboarding15", "Teď, když jsi bohatý, proč svou zoo trochu nerozšířit? Kupme pár rozšíření!"},
      {"TextOnboarding16",
       "Skvělá práce!\n"
       "Potřebuješ víc peněz, abys mohl vylepšit zoo a odemknout nová zvířata. Vrať se do savany "
       "pro další slony!"},
      {"TextChooseYourPlayer", "Vyber si postavu"},
      {"TextShop", "Obchod"},
      {"TextCollectAll", "Vybrat vše"},
      {"TextSelected", "Vybráno"},
      {"TextUnlocked", "Odemčeno"},
      {"TextSold", "PRODÁNO"},
      {"TextNotificationFood", "Tvým zvířatům brzy dojde krmivo"},
      {"TextTravelOnboarding", "Chceš-li odemknout oblast, musíš odemknout alespoň jeden odpovídající výběh"},
      {"TextAimHint", "Táhni pro zamíření, pusť pro výstřel"},
  };
}

}  // namespace lumora
