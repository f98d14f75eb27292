/*
 * Defines the Romanian wording behind the shared text keys. Constructing the object assigns the
 * whole table to the map in Lang, and texts() then exposes it as read-only, so the texts stay the
 * same for the object's lifetime. A misspelled key or a missing entry is not caught by the
 * compiler, because keys are ordinary strings; it shows up only when the key is looked up.
 */
#include "localization/lang.h"

namespace lumora {

// The base class has an empty map until this body runs, so the assignment here is what makes the
// object usable. Code that needs the texts has to wait until construction has finished.
Romanian::Romanian() {
  // Both the keys and the values are copied into strings owned by the map, so nothing depends on
  // the temporary list afterwards. Literals that follow each other without a comma form one value:
  // TextOnboarding11 ends with "Mergi la " and "barcă.", giving "Mergi la barcă." A comma placed
  // between those two pieces would turn the pair into three elements and no longer match the map's
  // key and value form.
  lang = {
      {"TextSettings", "Setări"},
      {"TextSound", "Sunet"},
      {"TextVibration", "Vibrații"},
      {"TextPrivacy", "Politica de confidențialitate"},
      {"TextSavane", "Savana"},
      {"TextForest", "Pădure"},
      {"TextArctic", "Arctica"},
      {"TextJungle", "Junglă"},
      {"TextLocked", "Blocat"},
      {"TextUpgrades", "Îmbunătățiri"},
      {"TextActions", "Acțiuni"},
      {"TextFill", "Umple"},
      {"TextFood", "Hrană"},
      {"TextCollect", "Colectează"},
      {"TextNumber", "Număr de vizitatori"},
      {"TextSpeed", "Viteza vizitatorilor"},
      {"TextWelcome", "BUN VENIT"},
      {"TextOnboarding0",
       "Salut, îngrijitorule, și bun venit în Lumora!\n"
       "Te vom învăța elementele de bază ale îngrijirii grădinii zoologice. Trage cu degetul pe "
       "ecran ca să te deplasezi."},
      {"TextOnboarding1", "Bravo! Hai să găsim primul tău animal. Mergi la elicopter."},
      {"TextOnboarding2", "Călătorește în savană"},
      {"TextOnboarding3", "Bine, ar trebui să fie un elefant nu departe de aici! Găsește-l și atinge-l!"},
      {"TextOnboarding4", "Se pare că doarme! Hai să-l luăm acum!"},
      {"TextOnboarding5", "Perfect, hai să ne întoarcem la grădina zoologică! Mergi la elicopter."},
      {"TextOnboarding6", "Aruncă o privire la acest țarc"},
      {"TextOnboarding7",
       "Îți poți lăsa elefanții în acest țarc al grădinii zoologice. Hai să-l adăugăm pe cel pe "
       "care l-ai prins!"},
      {"TextOnboarding8", "Bine, acum hai să-i dăm niște mâncare."},
      {"TextOnboarding9", "Atinge ecranul ca să umpli hrănitoarea până când e plină."},
      {"TextOnboarding10", "Excelent! Ține minte că oamenii plătesc doar dacă animalele tale sunt bine îngrijite."},
      {"TextOnboarding11",
       "Acum să vedem dacă vrea cineva să-ți viziteze minunata grădină zoologică! Mergi la "
       "barcă."},
      {"TextOnboarding12", "Mărește numărul maxim de vizitatori ca să-ți inaugurezi grădina zoologică!"},
      {"TextOnboarding13", "Bravo, ai primul vizitator! Acum așteaptă să-ți viziteze țarcul."},
      {"TextOnboarding14", "Bine, ai câștigat primii bani! Mergi la țarc ca să strângi banii."},
      {"TextOnboarding15",
       "Acum că ești bogat, de ce să nu-ți extinzi puțin grădina zoologică? Hai să cumpărăm "
       "câteva extinderi!"},
      {"TextOnboarding16",
       "Foarte bine!\n"
       "Ai nevoie de mai mulți bani ca să-ți îmbunătățești grădina zoologică și să deblochezi "
       "animale noi. Întoarce-te în savană după mai mulți elefanți!"},
      {"TextChooseYourPlayer", "Alege-ți personajul"},
      {"TextShop", "Magazin"},
      {"TextCollectAll", "Colectează tot"},
      {"TextSelected", "Selectat"},
      {"TextUnlocked", "Deblocat"},
      {"TextSold", "VÂNDUT"},
      {"TextNotificationFood", "Animalele tale vor rămâne în curând fără hrană"},
      {"TextTravelOnboarding", "Pentru a debloca o zonă, trebuie să deblochezi cel puțin un țarc corespunzător"},
      {"TextAimHint", "Glisează pentru a ținti, eliberează pentru a trage"},
  };
}

}  // namespace lumora
