/*
 * Holds the Lithuanian texts as one literal table that the constructor assigns to the inherited
 * map. Readers reach it through Lang::texts() with the same keys they use for the other languages,
 * so switching language means switching objects and not keys. Each text is a finished sentence or
 * label without placeholders, so nothing is substituted into it at this level.
 */
#include "localization/lang.h"

namespace lumora {

// Each construction builds its own full copy of the table, so two Lithuanian objects share no
// strings. Keeping one object alive and reading from it avoids repeating that work.
Lithuanian::Lithuanian() {
  // The quotation marks around Lumora in TextOnboarding0 are typographic characters, not the ASCII
  // quote, so they need no backslash and do not end the literal. Replacing them with plain quotes
  // would require escaping. Pieces of a split message join without a separator: "Nueik iki " and
  // "valties." in TextOnboarding11 become "Nueik iki valties.", with the space coming from the end
  // of the first piece.
  lang = {
      {"TextSettings", "Nustatymai"},
      {"TextSound", "Garsas"},
      {"TextVibration", "Vibracija"},
      {"TextPrivacy", "Privatumo politika"},
      {"TextSavane", "Savana"},
      {"TextForest", "Miškas"},
      {"TextArctic", "Arktis"},
      {"TextJungle", "Džiunglės"},
      {"TextLocked", "Užrakinta"},
      {"TextUpgrades", "Patobulinimai"},
      {"TextActions", "Veiksmai"},
      {"TextFill", "Pripildyti"},
      {"TextFood", "Maistas"},
      {"TextCollect", "Surinkti"},
      {"TextNumber", "Lankytojų skaičius"},
      {"TextSpeed", "Lankytojų greitis"},
      {"TextWelcome", "SVEIKI ATVYKĘ"},
      {"TextOnboarding0",
       "Labas, prižiūrėtojau, ir sveikas atvykęs į zoologijos sodą „Lumora“!\n"
       "Išmokysime tave rūpintis savo zoologijos sodu. Norėdamas judėti, vilk pirštu per ekraną."},
      {"TextOnboarding1", "Puikus darbas! Surasime tavo pirmąjį gyvūną. Nueik iki sraigtasparnio."},
      {"TextOnboarding2", "Keliauk į savaną"},
      {"TextOnboarding3", "Gerai, netoliese turėtų būti dramblys! Surask jį ir bakstelėk į jį!"},
      {"TextOnboarding4", "Atrodo, kad jis miega! Pasiimkime jį dabar!"},
      {"TextOnboarding5", "Puiku, dabar grįžkime į zoologijos sodą! Nueik iki sraigtasparnio."},
      {"TextOnboarding6", "Pažvelk į šį aptvarą"},
      {"TextOnboarding7", "Į šį zoologijos sodo aptvarą gali paleisti savo dramblius. Įleiskime tą, kurį pagavai!"},
      {"TextOnboarding8", "Gerai, dabar duokime jam maisto."},
      {"TextOnboarding9", "Liesk ekraną, kol lovys bus pilnas."},
      {"TextOnboarding10", "Puiku! Atsimink, kad žmonės mokės tik tada, jei tavo gyvūnais bus gerai rūpinamasi."},
      {"TextOnboarding11",
       "Dabar pažiūrėkime, ar kas nors nori aplankyti tavo nuostabų zoologijos sodą! Nueik iki "
       "valties."},
      {"TextOnboarding12", "Padidink didžiausią lankytojų skaičių ir atidaryk savo zoologijos sodą!"},
      {"TextOnboarding13", "Puikus darbas, turi pirmąjį lankytoją! Dabar palauk, kol jis aplankys tavo aptvarą."},
      {"TextOnboarding14", "Gerai, uždirbai pirmuosius pinigus! Nueik prie aptvaro ir pasiimk juos."},
      {"TextOnboarding15",
       "Dabar, kai esi turtingas, kodėl gi šiek tiek neišplėtus zoologijos sodo? Nusipirkime "
       "keletą plėtinių!"},
      {"TextOnboarding16",
       "Šaunuolis!\n"
       "Norint patobulinti zoologijos sodą ir atrakinti naujų gyvūnų, reikia daugiau pinigų. "
       "Grįžk į savaną ir parsivesk daugiau dramblių!"},
      {"TextChooseYourPlayer", "Pasirink savo veikėją"},
      {"TextShop", "Parduotuvė"},
      {"TextCollectAll", "Surinkti viską"},
      {"TextSelected", "Pasirinkta"},
      {"TextUnlocked", "Atrakinta"},
      {"TextSold", "PARDUOTA"},
      {"TextNotificationFood", "Tavo gyvūnams netrukus baigsis maistas"},
      {"TextTravelOnboarding", "Norėdamas atrakinti vietovę, turi atrakinti bent vieną atitinkamą aptvarą"},
      {"TextAimHint", "Vilk, kad nusitaikytum, atleisk, kad šautum"},
  };
}

}  // namespace lumora
