/*
 * Turns the text keys of the game into French wording, stored as pairs in lang at construction.
 * I18N picks this table when the language code is "fr", whether that came from the override or
 * from the environment. The texts are compiled in, so changing one means rebuilding the program.
 */
#include "localization/lang.h"

namespace lumora {

// The table is complete when the constructor returns, which Add relies on: it stores the new
// object straight away and calls nothing else to load it. Regional locales share the table, as
// LanguagePartOf drops what follows the separator: "fr_CA.UTF-8" and "fr-BE" both become "fr".
French::French() {
  // The space before "!", "?" and ":" belongs to the French text, so keep it when editing. Where a
  // text is split, the end of one literal carries the space for the next: "quelques " and
  // "extensions !" give "quelques extensions !". TextOnboarding0 and TextOnboarding16 also hold a
  // \n after their first sentence, which is the only line break the text itself contains.
  lang = {
      {"TextSettings", "Paramètres"},
      {"TextSound", "Son"},
      {"TextVibration", "Vibrations"},
      {"TextPrivacy", "Politique de confidentialité"},
      {"TextSavane", "Savane"},
      {"TextForest", "Forêt"},
      {"TextArctic", "Arctique"},
      {"TextJungle", "Jungle"},
      {"TextLocked", "Verrouillé"},
      {"TextUpgrades", "Améliorations"},
      {"TextActions", "Actions"},
      {"TextFill", "Remplir"},
      {"TextFood", "Nourriture"},
      {"TextCollect", "Récupérer"},
      {"TextNumber", "Nombre de visiteurs"},
      {"TextSpeed", "Vitesse des visiteurs"},
      {"TextWelcome", "BIENVENUE"},
      {"TextOnboarding0",
       "Bonjour, soigneur, et bienvenue à Lumora !\n"
       "Nous allons t'apprendre les bases pour bien t'occuper de ton zoo. Fais glisser ton doigt "
       "sur l'écran pour te déplacer."},
      {"TextOnboarding1", "Bien joué ! Partons à la recherche de ton premier animal. Rejoins l'hélicoptère."},
      {"TextOnboarding2", "Envole-toi vers la savane"},
      {"TextOnboarding3", "Parfait, il devrait y avoir un éléphant pas très loin ! Trouve-le et touche-le !"},
      {"TextOnboarding4", "Tiens, on dirait qu'il dort ! Emmenons-le tout de suite !"},
      {"TextOnboarding5", "Très bien, retournons au zoo ! Rejoins l'hélicoptère."},
      {"TextOnboarding6", "Jette un œil à cet enclos"},
      {"TextOnboarding7",
       "Tu peux déposer tes éléphants dans cet enclos du zoo. Ajoutons celui que tu viens de "
       "capturer !"},
      {"TextOnboarding8", "Bien, maintenant donnons-lui à manger."},
      {"TextOnboarding9", "Touche l'écran pour remplir la mangeoire jusqu'à ce qu'elle soit pleine."},
      {"TextOnboarding10", "Excellent ! N'oublie pas : les visiteurs ne paient que si tes animaux sont bien traités."},
      {"TextOnboarding11",
       "Voyons maintenant si des visiteurs veulent découvrir ton magnifique zoo ! Rejoins le "
       "bateau."},
      {"TextOnboarding12", "Augmente le nombre maximum de visiteurs pour inaugurer ton zoo !"},
      {"TextOnboarding13", "Bien joué, voici ton premier visiteur ! Attends maintenant qu'il visite ton enclos."},
      {"TextOnboarding14", "Bravo, tu as gagné tes premiers sous ! Va à l'enclos pour les récupérer."},
      {"TextOnboarding15",
       "Maintenant que tu es riche, pourquoi ne pas agrandir un peu ton zoo ? Achetons quelques "
       "extensions !"},
      {"TextOnboarding16",
       "Super travail !\n"
       "Il te faut plus d'argent pour améliorer ton zoo et débloquer de nouveaux animaux. "
       "Retourne dans la savane chercher d'autres éléphants !"},
      {"TextChooseYourPlayer", "Choisis ton personnage"},
      {"TextShop", "Boutique"},
      {"TextCollectAll", "Tout récupérer"},
      {"TextSelected", "Sélectionné"},
      {"TextUnlocked", "Débloqué"},
      {"TextSold", "VENDU"},
      {"TextNotificationFood", "Tes animaux vont bientôt manquer de nourriture"},
      {"TextTravelOnboarding", "Pour débloquer une zone, tu dois débloquer au moins un enclos correspondant"},
      {"TextAimHint", "Glisse pour viser, relâche pour tirer"},
  };
}

}  // namespace lumora
