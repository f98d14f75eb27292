/*
 * Sets the Spanish texts for labels, the tutorial and the hints. The constructor copies one
 * literal table into the map owned by Lang, and lookups afterwards go through texts() without
 * involving this class again. Keys follow the spelling shared by all languages: the savanna label
 * is stored under TextSavane although its Spanish value is "Sabana", and a lookup by the
 * translated word would find nothing.
 */
#include "localization/lang.h"

namespace lumora {

// The class adds only this constructor to Lang, so everything that is specific to Spanish is in
// the table it assigns.
Spanish::Spanish() {
  // Spanish opens questions and exclamations with an inverted mark, which can fall in the middle
  // of a message. TextOnboarding15 has one pair for the question and another for the exclamation
  // after it, so an edit that splits or merges sentences has to keep each pair together. That
  // message also spans two literals, where "algunas " and "ampliaciones!" join to "algunas
  // ampliaciones!".
  lang = {
      {"TextSettings", "Ajustes"},
      {"TextSound", "Sonido"},
      {"TextVibration", "Vibración"},
      {"TextPrivacy", "Política de privacidad"},
      {"TextSavane", "Sabana"},
      {"TextForest", "Bosque"},
      {"TextArctic", "Ártico"},
      {"TextJungle", "Selva"},
      {"TextLocked", "Bloqueado"},
      {"TextUpgrades", "Mejoras"},
      {"TextActions", "Acciones"},
      {"TextFill", "Llenar"},
      {"TextFood", "Comida"},
      {"TextCollect", "Recoger"},
      {"TextNumber", "Número de visitantes"},
      {"TextSpeed", "Velocidad de los visitantes"},
      {"TextWelcome", "BIENVENIDO"},
      {"TextOnboarding0",
       "¡Hola, cuidador, y bienvenido a Lumora!\n"
       "Te enseñaremos lo básico para cuidar de tu zoo. Arrastra el dedo por la pantalla para "
       "moverte."},
      {"TextOnboarding1", "¡Buen trabajo! Vamos a buscar tu primer animal. Ve al helicóptero."},
      {"TextOnboarding2", "Viaja a la sabana"},
      {"TextOnboarding3", "¡Bien, debería haber un elefante no muy lejos! ¡Búscalo y tócalo!"},
      {"TextOnboarding4", "¡Vaya, parece que está dormido! ¡Llevémoslo ahora mismo!"},
      {"TextOnboarding5", "¡Genial, volvamos al zoo! Ve al helicóptero."},
      {"TextOnboarding6", "Echa un vistazo a este recinto"},
      {"TextOnboarding7", "Puedes dejar tus elefantes en este recinto del zoo. ¡Añadamos el que has atrapado!"},
      {"TextOnboarding8", "Bien, ahora vamos a darle algo de comida."},
      {"TextOnboarding9", "Toca la pantalla para llenar el comedero hasta arriba."},
      {"TextOnboarding10", "¡Excelente! Recuerda que la gente solo pagará si tus animales están bien cuidados."},
      {"TextOnboarding11", "¡Veamos ahora si alguien quiere visitar tu maravilloso zoo! Ve al barco."},
      {"TextOnboarding12", "¡Mejora el número máximo de visitantes para inaugurar tu zoo!"},
      {"TextOnboarding13", "¡Buen trabajo, ya tienes tu primer visitante! Ahora espera a que visite tu recinto."},
      {"TextOnboarding14", "¡Bien, has ganado tu primer dinero! Ve al recinto para recogerlo."},
      {"TextOnboarding15",
       "Ahora que eres rico, ¿por qué no amplías un poco tu zoo? ¡Compremos algunas "
       "ampliaciones!"},
      {"TextOnboarding16",
       "¡Muy bien hecho!\n"
       "Necesitas más dinero para mejorar tu zoo y desbloquear nuevos animales. ¡Vuelve a la "
       "sabana a por más elefantes!"},
      {"TextChooseYourPlayer", "Elige tu personaje"},
      {"TextShop", "Tienda"},
      {"TextCollectAll", "Recoger todo"},
      {"TextSelected", "Seleccionado"},
      {"TextUnlocked", "Desbloqueado"},
      {"TextSold", "VENDIDO"},
      {"TextNotificationFood", "Tus animales pronto se quedarán sin comida"},
      {"TextTravelOnboarding", "Para desbloquear una zona, debes desbloquear al menos un recinto correspondiente"},
      {"TextAimHint", "Arrastra para apuntar, suelta para disparar"},
  };
}

}  // namespace lumora
