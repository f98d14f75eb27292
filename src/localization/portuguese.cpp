/*
 * Carries the Portuguese version of the interface and tutorial texts. All of it is set up in the
 * constructor, which overwrites the empty map inherited from Lang with a literal table; reading
 * happens later through texts(). The class keeps no state beyond that map, so an object's content
 * is fixed by what is written below.
 */
#include "localization/lang.h"

namespace lumora {

// Building the table allocates memory for the map nodes and for longer strings, so construction
// can throw std::bad_alloc. In that case no Portuguese object exists, and a caller cannot end up
// holding a half-filled one.
Portuguese::Portuguese() {
  // Letters outside ASCII stand directly in the literals, so the file has to keep the encoding the
  // compiler expects. They also make byte and letter counts differ: "Ações" has 5 letters but
  // takes 7 bytes in UTF-8, which matters to code that measures or cuts the strings. Split
  // messages rely on the space inside the quotes, as in TextOnboarding7, where "você " and
  // "capturou!" join to "você capturou!".
  lang = {
      {"TextSettings", "Configurações"},
      {"TextSound", "Som"},
      {"TextVibration", "Vibração"},
      {"TextPrivacy", "Política de Privacidade"},
      {"TextSavane", "Savana"},
      {"TextForest", "Floresta"},
      {"TextArctic", "Ártico"},
      {"TextJungle", "Selva"},
      {"TextLocked", "Bloqueado"},
      {"TextUpgrades", "Melhorias"},
      {"TextActions", "Ações"},
      {"TextFill", "Encher"},
      {"TextFood", "Comida"},
      {"TextCollect", "Coletar"},
      {"TextNumber", "Número de visitantes"},
      {"TextSpeed", "Velocidade dos visitantes"},
      {"TextWelcome", "BEM-VINDO"},
      {"TextOnboarding0",
       "Olá, tratador, e bem-vindo a Lumora!\n"
       "Vamos ensinar o básico para você cuidar do seu zoológico. Arraste o dedo na tela para se "
       "mover."},
      {"TextOnboarding1", "Bom trabalho! Vamos encontrar seu primeiro animal. Vá até o helicóptero."},
      {"TextOnboarding2", "Viaje para a savana"},
      {"TextOnboarding3", "Legal, deve ter um elefante aqui perto! Encontre um e toque nele!"},
      {"TextOnboarding4", "Ok, parece que ele está dormindo! Vamos levá-lo agora!"},
      {"TextOnboarding5", "Ótimo, vamos voltar para o zoológico! Vá até o helicóptero."},
      {"TextOnboarding6", "Dê uma olhada neste recinto"},
      {"TextOnboarding7",
       "Você pode deixar seus elefantes neste recinto do zoológico. Vamos colocar o que você "
       "capturou!"},
      {"TextOnboarding8", "Bom, agora vamos dar um pouco de comida para ele."},
      {"TextOnboarding9", "Toque na tela para encher o comedouro até ficar cheio."},
      {"TextOnboarding10", "Excelente! Lembre-se de que as pessoas só pagam se seus animais forem bem tratados."},
      {"TextOnboarding11", "Agora vamos ver se alguém quer visitar seu zoológico maravilhoso! Vá até o barco."},
      {"TextOnboarding12", "Aumente o número máximo de visitantes para inaugurar seu zoológico!"},
      {"TextOnboarding13", "Bom trabalho, você tem seu primeiro visitante! Agora espere ele visitar seu recinto."},
      {"TextOnboarding14", "Muito bem, você ganhou seu primeiro dinheiro! Vá até o recinto para recolhê-lo."},
      {"TextOnboarding15",
       "Agora que você está rico, que tal expandir um pouco seu zoológico? Vamos comprar algumas "
       "expansões!"},
      {"TextOnboarding16",
       "Mandou bem!\n"
       "Você precisa de mais dinheiro para melhorar seu zoológico e desbloquear novos animais. "
       "Volte para a savana e pegue mais elefantes!"},
      {"TextChooseYourPlayer", "Escolha seu personagem"},
      {"TextShop", "Loja"},
      {"TextCollectAll", "Coletar tudo"},
      {"TextSelected", "Selecionado"},
      {"TextUnlocked", "Desbloqueado"},
      {"TextSold", "VENDIDO"},
      {"TextNotificationFood", "Seus animais logo ficarão sem comida"},
      {"TextTravelOnboarding",
       "Para desbloquear uma área, você precisa desbloquear pelo menos um recinto correspondente"},
      {"TextAimHint", "Arraste para mirar, solte para atirar"},
  };
}

}  // namespace lumora
