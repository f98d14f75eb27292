/*
 * Stores the Swedish labels, tutorial messages and hints under the keys used by all the language
 * tables. The map comes from Lang and is filled once, in the constructor; the public interface
 * offers no way to change it later. The messages refer to each other's subject matter, so a term
 * such as "inhägnad" for the enclosure should stay the same across the tutorial and
 * TextTravelOnboarding.
 */
#include "localization/lang.h"

namespace lumora {

// Runs after Lang's default construction and needs no call from the user beyond creating the
// object. The assignment is its only statement, so there is no order of steps to preserve.
Swedish::Swedish() {
  // TextWelcome and TextSold are stored in capitals, so the case is part of the translation and
  // not added by this class. The two newline escapes, in TextOnboarding0 and TextOnboarding16,
  // separate an opening line from the instructions. Elsewhere a split is only source layout:
  // "tillbaka till " and "savannen och" in TextOnboarding16 read on as one sentence because of the
  // space before the quote.
  lang = {
      {"TextSettings", "Inställningar"},
      {"TextSound", "Ljud"},
      {"TextVibration", "Vibration"},
      {"TextPrivacy", "Integritetspolicy"},
      {"TextSavane", "Savann"},
      {"TextForest", "Skog"},
      {"TextArctic", "Arktis"},
      {"TextJungle", "Djungel"},
      {"TextLocked", "Låst"},
      {"TextUpgrades", "Uppgraderingar"},
      {"TextActions", "Åtgärder"},
      {"TextFill", "Fyll på"},
      {"TextFood", "Mat"},
      {"TextCollect", "Samla in"},
      {"TextNumber", "Antal besökare"},
      {"TextSpeed", "Besökarnas hastighet"},
      {"TextWelcome", "VÄLKOMMEN"},
      {"TextOnboarding0",
       "Hej, djurskötare, och välkommen till Lumora!\n"
       "Vi lär dig grunderna i att ta hand om ditt zoo. Dra på skärmen för att röra dig."},
      {"TextOnboarding1", "Bra jobbat! Nu letar vi upp ditt första djur. Gå till helikoptern."},
      {"TextOnboarding2", "Res till savannen"},
      {"TextOnboarding3", "Bra, det borde finnas en elefant inte så långt bort! Hitta en och tryck på den!"},
      {"TextOnboarding4", "Okej, det ser ut som att den sover! Nu tar vi den!"},
      {"TextOnboarding5", "Fint, nu åker vi tillbaka till zoot! Gå till helikoptern."},
      {"TextOnboarding6", "Ta en titt på den här inhägnaden"},
      {"TextOnboarding7", "Du kan släppa in dina elefanter i den här inhägnaden. Nu lägger vi till den du fångade!"},
      {"TextOnboarding8", "Bra, nu ger vi den lite mat."},
      {"TextOnboarding9", "Tryck på skärmen för att fylla foderhon tills den är full."},
      {"TextOnboarding10", "Utmärkt! Kom ihåg att folk bara betalar om dina djur blir väl omhändertagna."},
      {"TextOnboarding11", "Nu ska vi se om några vill besöka ditt underbara zoo! Gå till båten."},
      {"TextOnboarding12", "Uppgradera ditt maximala antal besökare för att inviga ditt zoo!"},
      {"TextOnboarding13", "Bra jobbat, där är din första besökare! Vänta nu tills han besöker din inhägnad."},
      {"TextOnboarding14", "Bra, du har tjänat dina första pengar! Gå till inhägnaden och hämta pengarna."},
      {"TextOnboarding15", "Nu när du är rik, varför inte bygga ut ditt zoo lite? Nu köper vi några utbyggnader!"},
      {"TextOnboarding16",
       "Snyggt jobbat!\n"
       "Du behöver mer pengar för att förbättra ditt zoo och låsa upp nya djur. Åk tillbaka till "
       "savannen och hämta fler elefanter!"},
      {"TextChooseYourPlayer", "Välj din figur"},
      {"TextShop", "Butik"},
      {"TextCollectAll", "Samla in allt"},
      {"TextSelected", "Vald"},
      {"TextUnlocked", "Upplåst"},
      {"TextSold", "SÅLD"},
      {"TextNotificationFood", "Dina djur får snart slut på mat"},
      {"TextTravelOnboarding", "För att låsa upp ett område måste du låsa upp minst en inhägnad som hör dit"},
      {"TextAimHint", "Dra för att sikta, släpp för att skjuta"},
  };
}

}  // namespace lumora
