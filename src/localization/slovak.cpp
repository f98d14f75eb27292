/*
 * Assembles the Slovak text table at construction time and leaves it in the map inherited from
 * Lang. Code that shows a label or tutorial message asks texts() for the key and receives the
 * Slovak value. Because keys are matched exactly, including case, TextCollect and TextCollectAll
 * are two independent entries, and changing one has no effect on the other.
 */
#include "localization/lang.h"

namespace lumora {

// Takes no arguments and reads no external resource, so its result depends on nothing but the
// literals below. Changing a text means rebuilding the program.
Slovak::Slovak() {
  // TextCollect and TextSelected use forms of the same verb, "Vybrať" and "Vybraté", so a search
  // and replace on the value could alter a label with a different purpose; go by the key. In
  // TextOnboarding16 the newline escape ends the praise, and the next two literals form a single
  // line: "Vráť sa do " joins "savany po ďalšie slony!" through the space at the end of the first.
  lang = {
      {"TextSettings", "Nastavenia"},
      {"TextSound", "Zvuk"},
      {"TextVibration", "Vibrácie"},
      {"TextPrivacy", "Zásady ochrany osobných údajov"},
      {"TextSavane", "Savana"},
      {"TextForest", "Les"},
      {"TextArctic", "Arktída"},
      {"TextJungle", "Džungľa"},
      {"TextLocked", "Zamknuté"},
      {"TextUpgrades", "Vylepšenia"},
      {"TextActions", "Akcie"},
      {"TextFill", "Doplniť"},
      {"TextFood", "Krmivo"},
      {"TextCollect", "Vybrať"},
      {"TextNumber", "Počet návštevníkov"},
      {"TextSpeed", "Rýchlosť návštevníkov"},
      {"TextWelcome", "VITAJ"},
      {"TextOnboarding0",
       "Ahoj, ošetrovateľ, vitaj v zoo Lumora!\n"
       "Naučíme ťa základy starostlivosti o tvoju zoo. Pohybuješ sa ťahaním prsta po obrazovke."},
      {"TextOnboarding1", "Dobrá práca! Poďme nájsť tvoje prvé zviera. Dôjdi k vrtuľníku."},
      {"TextOnboarding2", "Leť do savany"},
      {"TextOnboarding3", "Dobre, neďaleko by mal byť slon! Nájdi ho a ťukni naň!"},
      {"TextOnboarding4", "Vyzerá to, že spí! Vezmime ho so sebou!"},
      {"TextOnboarding5", "Výborne, teraz sa vráťme do zoo! Dôjdi k vrtuľníku."},
      {"TextOnboarding6", "Pozri sa na tento výbeh"},
      {"TextOnboarding7", "Do tohto výbehu môžeš umiestniť svoje slony. Pridajme toho, ktorého si chytil!"},
      {"TextOnboarding8", "Dobre, teraz mu dáme niečo pod zub."},
      {"TextOnboarding9", "Ťukaj na obrazovku, kým nebude kŕmidlo plné."},
      {"TextOnboarding10", "Skvelé! Pamätaj, že ľudia zaplatia, len keď sa o tvoje zvieratá dobre staráš."},
      {"TextOnboarding11", "Teraz sa pozrime, či niekto chce navštíviť tvoju úžasnú zoo! Dôjdi k lodi."},
      {"TextOnboarding12", "Zvýš maximálny počet návštevníkov a otvor svoju zoo!"},
      {"TextOnboarding13", "Dobrá práca, máš prvého návštevníka! Teraz počkaj, kým navštívi tvoj výbeh."},
      {"TextOnboarding14", "Dobre, zarobil si svoje prvé peniaze! Dôjdi k výbehu a vyber ich."},
      {"TextOnboarding15", "Teraz, keď si bohatý, prečo trochu nerozšíriť svoju zoo? Kúpme pár rozšírení!"},
      {"TextOnboarding16",
       "Skvelá práca!\n"
       "Potrebuješ viac peňazí, aby si mohol vylepšiť zoo a odomknúť nové zvieratá. Vráť sa do "
       "savany po ďalšie slony!"},
      {"TextChooseYourPlayer", "Vyber si postavu"},
      {"TextShop", "Obchod"},
      {"TextCollectAll", "Vybrať všetko"},
      {"TextSelected", "Vybraté"},
      {"TextUnlocked", "Odomknuté"},
      {"TextSold", "PREDANÉ"},
      {"TextNotificationFood", "Tvojim zvieratám čoskoro dôjde krmivo"},
      {"TextTravelOnboarding", "Ak chceš odomknúť oblasť, musíš odomknúť aspoň jeden zodpovedajúci výbeh"},
      {"TextAimHint", "Potiahni na zamierenie, pusti na výstrel"},
  };
}

}  // namespace lumora
