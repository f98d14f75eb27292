/*
 * Builds the Latvian text table for the interface labels, the tutorial and the hints. Construction
 * copies the literals into the map that Lang owns, and from then on a lookup through texts() is a
 * plain map search by key. No language fallback takes place here: a key left out of this table is
 * simply absent from the map, even if another language has it.
 */
#include "localization/lang.h"

namespace lumora {

// The 43 entries are 17 labels from TextSettings to TextWelcome, 17 tutorial messages numbered 0
// to 16, and 9 further texts from TextChooseYourPlayer to TextAimHint. Adding a key means adding
// it to the other languages as well, because the tables are meant to hold the same set.
Latvian::Latvian() {
  // Long messages are split into literals that the compiler joins directly, so keep the space at
  // the end of a piece. TextOnboarding11 ends one piece with "Dodies pie " and continues with
  // "laivas.", which gives "Dodies pie laivas." The word for the enclosure changes its ending with
  // the sentence, as in "aploku", "aplokā" and "aploks", so a wording change has to be made in
  // each message by hand.
  lang = {
      {"TextSettings", "Iestatījumi"},
      {"TextSound", "Skaņa"},
      {"TextVibration", "Vibrācija"},
      {"TextPrivacy", "Privātuma politika"},
      {"TextSavane", "Savanna"},
      {"TextForest", "Mežs"},
      {"TextArctic", "Arktika"},
      {"TextJungle", "Džungļi"},
      {"TextLocked", "Bloķēts"},
      {"TextUpgrades", "Uzlabojumi"},
      {"TextActions", "Darbības"},
      {"TextFill", "Piepildīt"},
      {"TextFood", "Barība"},
      {"TextCollect", "Savākt"},
      {"TextNumber", "Apmeklētāju skaits"},
      {"TextSpeed", "Apmeklētāju ātrums"},
      {"TextWelcome", "LAIPNI LŪDZAM"},
      {"TextOnboarding0",
       "Sveiks, kopēj, un laipni lūdzam zoodārzā Lumora!\n"
       "Mēs tev iemācīsim, kā rūpēties par savu zoodārzu. Lai pārvietotos, velc pirkstu pa "
       "ekrānu."},
      {"TextOnboarding1", "Labi padarīts! Atradīsim tavu pirmo dzīvnieku. Dodies pie helikoptera."},
      {"TextOnboarding2", "Ceļo uz savannu"},
      {"TextOnboarding3", "Labi, kaut kur netālu vajadzētu būt zilonim! Atrodi to un pieskaries tam!"},
      {"TextOnboarding4", "Izskatās, ka tas guļ! Paņemsim to tagad!"},
      {"TextOnboarding5", "Lieliski, tagad atgriezīsimies zoodārzā! Dodies pie helikoptera."},
      {"TextOnboarding6", "Apskati šo aploku"},
      {"TextOnboarding7", "Šajā zoodārza aplokā vari ievietot savus ziloņus. Pievienosim to, kuru tu noķēri!"},
      {"TextOnboarding8", "Labi, tagad iedosim tam kaut ko ēst."},
      {"TextOnboarding9", "Pieskaries ekrānam, līdz barotava ir pilna."},
      {"TextOnboarding10", "Izcili! Atceries, ka cilvēki maksās tikai tad, ja par taviem dzīvniekiem labi rūpēsies."},
      {"TextOnboarding11",
       "Tagad paskatīsimies, vai kāds vēlas apmeklēt tavu brīnišķīgo zoodārzu! Dodies pie "
       "laivas."},
      {"TextOnboarding12", "Palielini maksimālo apmeklētāju skaitu, lai atklātu savu zoodārzu!"},
      {"TextOnboarding13",
       "Labi padarīts, tev ir pirmais apmeklētājs! Tagad pagaidi, kamēr viņš apmeklēs tavu "
       "aploku."},
      {"TextOnboarding14", "Labi, tu nopelnīji savu pirmo naudu! Dodies pie aploka, lai to saņemtu."},
      {"TextOnboarding15",
       "Tagad, kad esi bagāts, kāpēc gan nepaplašināt savu zoodārzu? Nopirksim dažus "
       "paplašinājumus!"},
      {"TextOnboarding16",
       "Malacis!\n"
       "Lai uzlabotu zoodārzu un atbloķētu jaunus dzīvniekus, vajag vairāk naudas. Atgriezies "
       "savannā un atved vairāk ziloņu!"},
      {"TextChooseYourPlayer", "Izvēlies savu tēlu"},
      {"TextShop", "Veikals"},
      {"TextCollectAll", "Savākt visu"},
      {"TextSelected", "Izvēlēts"},
      {"TextUnlocked", "Atbloķēts"},
      {"TextSold", "PĀRDOTS"},
      {"TextNotificationFood", "Taviem dzīvniekiem drīz beigsies barība"},
      {"TextTravelOnboarding", "Lai atbloķētu apgabalu, tev jāatbloķē vismaz viens atbilstošs aploks"},
      {"TextAimHint", "Velc, lai tēmētu, atlaid, lai šautu"},
  };
}

}  // namespace lumora
