/*
 * Provides the Polish labels, tutorial messages and hints as a map from shared key to text. The
 * constructor fills the map inherited from Lang in a single assignment, after which outside code
 * can only read it through texts(). The order of entries below is for people: std::map sorts by
 * key, so rearranging the lines does not change any lookup.
 */
#include "localization/lang.h"

namespace lumora {

// Sorting compares the keys as text, not as numbers. TextOnboarding10 therefore comes before
// TextOnboarding2 when the map is iterated, so tutorial messages must be fetched by their full key
// if they are wanted in step order.
Polish::Polish() {
  // A key must appear once in this list. A repeated key still compiles, but the map keeps a single
  // entry for it and the other text is lost without a message. Where a message spans several
  // literals, the trailing space separates the words: in TextOnboarding10, "dobrze " plus
  // "traktowane." becomes "dobrze traktowane."
  lang = {
      {"TextSettings", "Ustawienia"},
      {"TextSound", "Dźwięk"},
      {"TextVibration", "Wibracje"},
      {"TextPrivacy", "Polityka prywatności"},
      {"TextSavane", "Sawanna"},
      {"TextForest", "Las"},
      {"TextArctic", "Arktyka"},
      {"TextJungle", "Dżungla"},
      {"TextLocked", "Zablokowane"},
      {"TextUpgrades", "Ulepszenia"},
      {"TextActions", "Akcje"},
      {"TextFill", "Napełnij"},
      {"TextFood", "Jedzenie"},
      {"TextCollect", "Zbierz"},
      {"TextNumber", "Liczba odwiedzających"},
      {"TextSpeed", "Prędkość odwiedzających"},
      {"TextWelcome", "WITAJ"},
      {"TextOnboarding0",
       "Cześć, opiekunie, witaj w zoo Lumora!\n"
       "Nauczymy cię podstaw dbania o twoje zoo. Przeciągaj palcem po ekranie, aby się poruszać."},
      {"TextOnboarding1", "Dobra robota! Znajdźmy twoje pierwsze zwierzę. Dojdź do helikoptera."},
      {"TextOnboarding2", "Leć na sawannę"},
      {"TextOnboarding3", "Dobrze, niedaleko powinien być słoń! Znajdź go i dotknij!"},
      {"TextOnboarding4", "Wygląda na to, że śpi! Zabierzmy go teraz!"},
      {"TextOnboarding5", "Świetnie, wracajmy teraz do zoo! Dojdź do helikoptera."},
      {"TextOnboarding6", "Przyjrzyj się temu wybiegowi"},
      {"TextOnboarding7", "Możesz umieszczać swoje słonie na tym wybiegu w zoo. Dodajmy tego, którego złapałeś!"},
      {"TextOnboarding8", "Dobrze, a teraz dajmy mu coś do jedzenia."},
      {"TextOnboarding9", "Dotykaj ekranu, aby napełnić karmnik do pełna."},
      {"TextOnboarding10",
       "Doskonale! Pamiętaj, że ludzie zapłacą tylko wtedy, gdy twoje zwierzęta będą dobrze "
       "traktowane."},
      {"TextOnboarding11", "Zobaczmy teraz, czy ktoś chce odwiedzić twoje wspaniałe zoo! Dojdź do łodzi."},
      {"TextOnboarding12", "Zwiększ maksymalną liczbę odwiedzających, aby otworzyć swoje zoo!"},
      {"TextOnboarding13", "Dobra robota, masz pierwszego odwiedzającego! Teraz poczekaj, aż zwiedzi twój wybieg."},
      {"TextOnboarding14", "Dobrze, zarobiłeś pierwsze pieniądze! Podejdź do wybiegu, aby je odebrać."},
      {"TextOnboarding15", "Skoro jesteś już bogaty, może trochę rozbudujesz swoje zoo? Kupmy kilka rozszerzeń!"},
      {"TextOnboarding16",
       "Świetna robota!\n"
       "Potrzebujesz więcej pieniędzy, aby ulepszyć zoo i odblokować nowe zwierzęta. Wróć na "
       "sawannę po więcej słoni!"},
      {"TextChooseYourPlayer", "Wybierz swoją postać"},
      {"TextShop", "Sklep"},
      {"TextCollectAll", "Zbierz wszystko"},
      {"TextSelected", "Wybrano"},
      {"TextUnlocked", "Odblokowano"},
      {"TextSold", "SPRZEDANE"},
      {"TextNotificationFood", "Twoim zwierzętom wkrótce skończy się jedzenie"},
      {"TextTravelOnboarding", "Aby odblokować obszar, musisz odblokować co najmniej jeden pasujący wybieg"},
      {"TextAimHint", "Przeciągnij, by celować, puść, by strzelić"},
  };
}

}  // namespace lumora
