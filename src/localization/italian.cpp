/*
 * Supplies the Italian wording for the zoo game's labels, numbered tutorial messages and hints.
 * The constructor does all the work: it assigns one literal table to the map inherited from Lang,
 * and callers then read that map through texts(). The keys are shared with the other language
 * tables and only the values are Italian, so a key must not be translated or respelled here.
 */
#include "localization/lang.h"

namespace lumora {

// Lang is constructed first, so the inherited map already exists and is empty when this body
// starts. The table is complete when the constructor returns, with no separate load step to call.
Italian::Italian() {
  // Adjacent string literals are joined with nothing between them, so the space before a closing
  // quote is part of the text. In TextOnboarding7, "che hai " followed by "catturato!" gives "che
  // hai catturato!"; without that space the words would run together. The newline escape in
  // TextOnboarding0 and TextOnboarding16 is the only line break the player's text contains, since
  // breaks between literals in the source add nothing.
  lang = {
      {"TextSettings", "Impostazioni"},
      {"TextSound", "Suono"},
      {"TextVibration", "Vibrazione"},
      {"TextPrivacy", "Informativa sulla privacy"},
      {"TextSavane", "Savana"},
      {"TextForest", "Foresta"},
      {"TextArctic", "Artico"},
      {"TextJungle", "Giungla"},
      {"TextLocked", "Bloccato"},
      {"TextUpgrades", "Potenziamenti"},
      {"TextActions", "Azioni"},
      {"TextFill", "Riempi"},
      {"TextFood", "Cibo"},
      {"TextCollect", "Raccogli"},
      {"TextNumber", "Numero di visitatori"},
      {"TextSpeed", "Velocità dei visitatori"},
      {"TextWelcome", "BENVENUTO"},
      {"TextOnboarding0",
       "Ciao, custode, e benvenuto a Lumora!\n"
       "Ti insegneremo le basi per prenderti cura del tuo zoo. Trascina il dito sullo schermo "
       "per muoverti."},
      {"TextOnboarding1", "Ottimo lavoro! Andiamo a cercare il tuo primo animale. Raggiungi l'elicottero."},
      {"TextOnboarding2", "Vola nella savana"},
      {"TextOnboarding3", "Bene, qui vicino dovrebbe esserci un elefante! Trovalo e toccalo!"},
      {"TextOnboarding4", "Ok, sembra che stia dormendo! Portiamolo via subito!"},
      {"TextOnboarding5", "Perfetto, ora torniamo allo zoo! Raggiungi l'elicottero."},
      {"TextOnboarding6", "Dai un'occhiata a questo recinto"},
      {"TextOnboarding7",
       "Puoi lasciare i tuoi elefanti in questo recinto dello zoo. Aggiungiamo quello che hai "
       "catturato!"},
      {"TextOnboarding8", "Bene, ora diamogli un po' di cibo."},
      {"TextOnboarding9", "Tocca lo schermo per riempire la mangiatoia finché non è piena."},
      {"TextOnboarding10", "Eccellente! Ricorda che la gente pagherà solo se i tuoi animali sono trattati bene."},
      {"TextOnboarding11", "Ora vediamo se qualcuno vuole visitare il tuo splendido zoo! Raggiungi la barca."},
      {"TextOnboarding12", "Aumenta il numero massimo di visitatori per inaugurare il tuo zoo!"},
      {"TextOnboarding13", "Ottimo lavoro, ecco il tuo primo visitatore! Ora aspetta che visiti il tuo recinto."},
      {"TextOnboarding14", "Bene, hai guadagnato i tuoi primi soldi! Raggiungi il recinto per riscuoterli."},
      {"TextOnboarding15",
       "Ora che sei ricco, perché non ingrandire un po' il tuo zoo? Compriamo qualche "
       "espansione!"},
      {"TextOnboarding16",
       "Ben fatto!\n"
       "Ti servono più soldi per migliorare il tuo zoo e sbloccare nuovi animali. Torna nella "
       "savana a prendere altri elefanti!"},
      {"TextChooseYourPlayer", "Scegli il tuo personaggio"},
      {"TextShop", "Negozio"},
      {"TextCollectAll", "Raccogli tutto"},
      {"TextSelected", "Selezionato"},
      {"TextUnlocked", "Sbloccato"},
      {"TextSold", "VENDUTO"},
      {"TextNotificationFood", "I tuoi animali resteranno presto senza cibo"},
      {"TextTravelOnboarding", "Per sbloccare un'area devi sbloccare almeno un recinto corrispondente"},
      {"TextAimHint", "Trascina per mirare, rilascia per sparare"},
  };
}

}  // namespace lumora
