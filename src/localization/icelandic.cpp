/*
 * Supplies the Icelandic texts as pairs of key and wording, ready as soon as the object exists.
 * I18N owns the object through its language list and reads it when the code in use is "is".
 * Nothing here depends on the scene or the engine, so the table can be built before either of them
 * is there.
 */
#include "localization/lang.h"

namespace lumora {

// Called through Add<Icelandic>, which pairs the new table with "is". LanguagePartOf turns
// "is_IS.UTF-8" into "is" by cutting at "_", and the same cut applies to a code given as the
// override, so "is-IS" works there too.
Icelandic::Icelandic() {
  // Spelling of the keys matters more than their order, because texts are found by key:
  // "TextSavane" has to stay as it is even though the wording beside it can change. In split texts
  // the space sits at the end of the earlier literal, so "skjánum " and "til að hreyfa þig." read
  // as one sentence. Letters such as "ð" and "þ" need the file's encoding preserved.
  lang = {
      {"TextSettings", "Stillingar"},
      {"TextSound", "Hljóð"},
      {"TextVibration", "Titringur"},
      {"TextPrivacy", "Persónuverndarstefna"},
      {"TextSavane", "Gresja"},
      {"TextForest", "Skógur"},
      {"TextArctic", "Norðurskautið"},
      {"TextJungle", "Frumskógur"},
      {"TextLocked", "Læst"},
      {"TextUpgrades", "Uppfærslur"},
      {"TextActions", "Aðgerðir"},
      {"TextFill", "Fylla á"},
      {"TextFood", "Fóður"},
      {"TextCollect", "Sækja"},
      {"TextNumber", "Fjöldi gesta"},
      {"TextSpeed", "Hraði gesta"},
      {"TextWelcome", "VELKOMIN"},
      {"TextOnboarding0",
       "Halló, dýravörður, og velkominn til Lumora!\n"
       "Við kennum þér grunnatriðin í að annast dýragarðinn þinn. Dragðu fingurinn eftir skjánum "
       "til að hreyfa þig."},
      {"TextOnboarding1", "Vel gert! Finnum nú fyrsta dýrið þitt. Farðu að þyrlunni."},
      {"TextOnboarding2", "Ferðastu á gresjuna"},
      {"TextOnboarding3", "Gott, það ætti að vera fíll hér skammt frá! Finndu hann og pikkaðu á hann!"},
      {"TextOnboarding4", "Jæja, hann virðist sofa! Tökum hann núna!"},
      {"TextOnboarding5", "Fínt, snúum nú aftur í dýragarðinn! Farðu að þyrlunni."},
      {"TextOnboarding6", "Skoðaðu þessa girðingu"},
      {"TextOnboarding7",
       "Þú getur sett fílana þína í þessa girðingu í dýragarðinum. Bætum við þeim sem þú "
       "veiddir!"},
      {"TextOnboarding8", "Gott, gefum honum nú eitthvað að éta."},
      {"TextOnboarding9", "Snertu skjáinn til að fylla fóðurtrogið þar til það er fullt."},
      {"TextOnboarding10", "Frábært! Mundu að fólk borgar aðeins ef vel er farið með dýrin þín."},
      {"TextOnboarding11", "Sjáum nú hvort einhver vilji heimsækja frábæra dýragarðinn þinn! Farðu að bátnum."},
      {"TextOnboarding12", "Hækkaðu hámarksfjölda gesta til að opna dýragarðinn þinn!"},
      {"TextOnboarding13", "Vel gert, fyrsti gesturinn þinn er kominn! Bíddu nú eftir að hann skoði girðinguna þína."},
      {"TextOnboarding14", "Gott, þú hefur unnið þér inn fyrstu peningana! Farðu að girðingunni til að sækja þá."},
      {"TextOnboarding15",
       "Nú þegar þú ert orðinn ríkur, af hverju ekki að stækka dýragarðinn aðeins? Kaupum "
       "nokkrar stækkanir!"},
      {"TextOnboarding16",
       "Vel af sér vikið!\n"
       "Þú þarft meiri peninga til að bæta dýragarðinn og opna ný dýr. Farðu aftur á gresjuna og "
       "náðu í fleiri fíla!"},
      {"TextChooseYourPlayer", "Veldu persónuna þína"},
      {"TextShop", "Verslun"},
      {"TextCollectAll", "Sækja allt"},
      {"TextSelected", "Valið"},
      {"TextUnlocked", "Opnað"},
      {"TextSold", "SELT"},
      {"TextNotificationFood", "Dýrin þín verða brátt uppiskroppa með fóður"},
      {"TextTravelOnboarding", "Til að opna svæði þarftu að opna að minnsta kosti eina samsvarandi girðingu"},
      {"TextAimHint", "Dragðu til að miða, slepptu til að skjóta"},
  };
}

}  // namespace lumora
