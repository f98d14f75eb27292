/*
 * Fills the lang table with the Danish texts under the same keys as the Czech one. A key added to
 * one table needs its counterpart in the other for the two to keep matching. The letters æ, ø and
 * å stand directly in the literals, so the source has to stay in UTF-8.
 */
#include "localization/lang.h"

namespace lumora {

// Buttons use the imperative ("Fyld op", "Indsaml"), and the player is addressed as "du". "Låst"
// and "Låst op" differ only by the particle, which carries the whole meaning of unlocked; in
// sentences it moves behind the object, as in "låse nye dyr op", so it must not be dropped as a
// stray word when a text is shortened.
Danish::Danish() {
  // Long texts are split into adjacent literals that join without a gap: "den, du har " keeps its
  // trailing space so that "fanget!" doesn't run into it. The "\n" in TextOnboarding0 and
  // TextOnboarding16 sets the opening sentence on a line of its own; the other texts contain no
  // line break.
  lang = {
      {"TextSettings", "Indstillinger"},
      {"TextSound", "Lyd"},
      {"TextVibration", "Vibration"},
      {"TextPrivacy", "Privatlivspolitik"},
      {"TextSavane", "Savanne"},
      {"TextForest", "Skov"},
      {"TextArctic", "Arktis"},
      {"TextJungle", "Jungle"},
      {"TextLocked", "Låst"},
      {"TextUpgrades", "Opgraderinger"},
      {"TextActions", "Handlinger"},
      {"TextFill", "Fyld op"},
      {"TextFood", "Foder"},
      {"TextCollect", "Indsaml"},
      {"TextNumber", "Antal besøgende"},
      {"TextSpeed", "Besøgendes hastighed"},
      {"TextWelcome", "VELKOMMEN"},
      {"TextOnboarding0",
       "Hej, dyrepasser, og velkommen til Lumora!\n"
       "Vi lærer dig det grundlæggende om at passe din zoo. Træk på skærmen for at bevæge dig."},
      {"TextOnboarding1", "Godt klaret! Lad os finde dit første dyr. Gå hen til helikopteren."},
      {"TextOnboarding2", "Rejs til savannen"},
      {"TextOnboarding3", "Godt, der burde være en elefant ikke så langt væk! Find en, og tryk på den!"},
      {"TextOnboarding4", "Okay, det ser ud til, at den sover! Lad os tage den med nu!"},
      {"TextOnboarding5", "Fint, lad os vende tilbage til zooen nu! Gå hen til helikopteren."},
      {"TextOnboarding6", "Tag et kig på denne indhegning"},
      {"TextOnboarding7",
       "Du kan sætte dine elefanter ind i denne indhegning i zooen. Lad os tilføje den, du har "
       "fanget!"},
      {"TextOnboarding8", "Godt, lad os nu give den noget foder."},
      {"TextOnboarding9", "Tryk på skærmen for at fylde foderkrybben helt op."},
      {"TextOnboarding10", "Fremragende! Husk, at folk kun betaler, hvis dine dyr bliver behandlet godt."},
      {"TextOnboarding11", "Lad os nu se, om nogen har lyst til at besøge din vidunderlige zoo! Gå hen til båden."},
      {"TextOnboarding12", "Opgrader dit maksimale antal besøgende for at indvie din zoo!"},
      {"TextOnboarding13",
       "Godt klaret, du har fået din første besøgende! Vent nu på, at han besøger din "
       "indhegning."},
      {"TextOnboarding14", "Godt, du har tjent dine første penge! Gå hen til indhegningen for at hente pengene."},
      {"TextOnboarding15", "Nu hvor du er rig, hvorfor så ikke udvide din zoo lidt? Lad os købe nogle udvidelser!"},
      {"TextOnboarding16",
       "Flot arbejde!\n"
       "Du skal bruge flere penge for at forbedre din zoo og låse nye dyr op. Tag tilbage til "
       "savannen, og hent flere elefanter!"},
      {"TextChooseYourPlayer", "Vælg din figur"},
      {"TextShop", "Butik"},
      {"TextCollectAll", "Indsaml alt"},
      {"TextSelected", "Valgt"},
      {"TextUnlocked", "Låst op"},
      {"TextSold", "SOLGT"},
      {"TextNotificationFood", "Dine dyr løber snart tør for foder"},
      {"TextTravelOnboarding", "For at låse et område op skal du låse mindst én tilhørende indhegning op"},
      {"TextAimHint", "Træk for at sigte, slip for at skyde"},
  };
}

}  // namespace lumora
