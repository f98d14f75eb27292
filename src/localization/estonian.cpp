/*
 * Holds the Estonian texts, keyed by the same names as the English table. Constructing the object
 * is all the work; from then on I18N reads the pairs, one at a time through Get or for a whole
 * scene through TranslateAllText. Both need the exact key, including its case.
 */
#include "localization/lang.h"

namespace lumora {

// Add<Estonian> runs this while the list is built and files the result under "et". The environment
// value "et_EE.UTF-8" is cut at "_" to "et", which finds it; "est" also passes as a three-letter
// code but matches no table, so English is used.
Estonian::Estonian() {
  // The assignment replaces whatever lang held, so the list has to be complete. Values hold
  // letters outside ASCII, such as "ž" in "Džungel" and "õ" in "kõik", so the file must stay in an
  // encoding the compiler reads correctly. Long texts are split into literals that join directly:
  // "kinni " and "püüdsid!" need that space.
  lang = {
      {"TextSettings", "Seaded"},
      {"TextSound", "Heli"},
      {"TextVibration", "Vibratsioon"},
      {"TextPrivacy", "Privaatsuspoliitika"},
      {"TextSavane", "Savann"},
      {"TextForest", "Mets"},
      {"TextArctic", "Arktika"},
      {"TextJungle", "Džungel"},
      {"TextLocked", "Lukus"},
      {"TextUpgrades", "Täiendused"},
      {"TextActions", "Tegevused"},
      {"TextFill", "Täida"},
      {"TextFood", "Toit"},
      {"TextCollect", "Korja"},
      {"TextNumber", "Külastajate arv"},
      {"TextSpeed", "Külastajate kiirus"},
      {"TextWelcome", "TERE TULEMAST"},
      {"TextOnboarding0",
       "Tere, loomapidaja, ja tere tulemast Lumorasse!\n"
       "Me õpetame sulle, kuidas oma loomaaia eest hoolitseda. Liikumiseks libista sõrme üle "
       "ekraani."},
      {"TextOnboarding1", "Hästi tehtud! Otsime nüüd üles sinu esimese looma. Mine helikopteri juurde."},
      {"TextOnboarding2", "Reisi savanni"},
      {"TextOnboarding3", "Hea, kuskil lähedal peaks olema elevant! Leia see üles ja puuduta seda!"},
      {"TextOnboarding4", "Paistab, et ta magab! Võtame ta nüüd kaasa!"},
      {"TextOnboarding5", "Tore, lähme nüüd tagasi loomaaeda! Mine helikopteri juurde."},
      {"TextOnboarding6", "Vaata seda aedikut"},
      {"TextOnboarding7",
       "Oma elevandid saad panna sellesse loomaaia aedikusse. Lisame sinna selle, kelle sa kinni "
       "püüdsid!"},
      {"TextOnboarding8", "Hea, nüüd anname talle veidi süüa."},
      {"TextOnboarding9", "Puuduta ekraani, kuni söötur on täis."},
      {"TextOnboarding10",
       "Suurepärane! Pea meeles, et inimesed maksavad ainult siis, kui su loomade eest hästi "
       "hoolitsetakse."},
      {"TextOnboarding11", "Vaatame nüüd, kas keegi tahab su imelist loomaaeda külastada! Mine paadi juurde."},
      {"TextOnboarding12", "Suurenda külastajate maksimaalset arvu, et oma loomaaed avada!"},
      {"TextOnboarding13", "Hästi tehtud, sul on esimene külastaja! Oota nüüd, kuni ta su aedikut külastab."},
      {"TextOnboarding14", "Hea, sa teenisid oma esimese raha! Mine aediku juurde ja korja raha kokku."},
      {"TextOnboarding15",
       "Nüüd, kui sa oled rikas, miks mitte oma loomaaeda veidi laiendada? Ostame mõned "
       "laiendused!"},
      {"TextOnboarding16",
       "Väga tubli!\n"
       "Oma loomaaia täiustamiseks ja uute loomade avamiseks on vaja rohkem raha. Mine tagasi "
       "savanni ja too rohkem elevante!"},
      {"TextChooseYourPlayer", "Vali oma tegelane"},
      {"TextShop", "Pood"},
      {"TextCollectAll", "Korja kõik"},
      {"TextSelected", "Valitud"},
      {"TextUnlocked", "Avatud"},
      {"TextSold", "MÜÜDUD"},
      {"TextNotificationFood", "Sinu loomadel saab varsti toit otsa"},
      {"TextTravelOnboarding", "Piirkonna avamiseks pead avama vähemalt ühe sellele vastava aediku"},
      {"TextAimHint", "Lohista sihtimiseks, lase lahti tulistamiseks"},
  };
}

}  // namespace lumora
