/*
 * Provides the Turkish side of the shared key-to-text table. Creating the object fills the map
 * inherited from Lang, and texts() hands that map out for reading, so the same key gives the
 * Turkish text here and another language's text on a different Lang object. The tutorial keys run
 * from TextOnboarding0 to TextOnboarding16, which makes 17 messages with 16 as the last valid
 * number.
 */
#include "localization/lang.h"

namespace lumora {

// The assigned list exists only during the statement below, while the map keeps its own copies
// until the object is destroyed.
Turkish::Turkish() {
  // The capitals in TextWelcome and TextSold follow Turkish rules, where dotted i becomes İ and
  // dotless ı becomes I. Producing "HOŞ GELDİN" from lower case with a conversion that ignores
  // Turkish would lose the dot. Suffixes are attached to the words themselves, as in "Lumora'ya",
  // so names cannot be swapped without checking the ending. In TextOnboarding7, "fili " and
  // "ekleyelim!" join to "fili ekleyelim!".
  lang = {
      {"TextSettings", "Ayarlar"},
      {"TextSound", "Ses"},
      {"TextVibration", "Titreşim"},
      {"TextPrivacy", "Gizlilik Politikası"},
      {"TextSavane", "Savan"},
      {"TextForest", "Orman"},
      {"TextArctic", "Arktik"},
      {"TextJungle", "Yağmur Ormanı"},
      {"TextLocked", "Kilitli"},
      {"TextUpgrades", "Geliştirmeler"},
      {"TextActions", "Eylemler"},
      {"TextFill", "Doldur"},
      {"TextFood", "Yem"},
      {"TextCollect", "Topla"},
      {"TextNumber", "Ziyaretçi sayısı"},
      {"TextSpeed", "Ziyaretçi hızı"},
      {"TextWelcome", "HOŞ GELDİN"},
      {"TextOnboarding0",
       "Merhaba bakıcı, Lumora'ya hoş geldin!\n"
       "Sana hayvanat bahçene nasıl bakacağının temellerini öğreteceğiz. Hareket etmek için "
       "parmağını ekranda sürükle."},
      {"TextOnboarding1", "Harika iş! Hadi ilk hayvanını bulalım. Helikoptere git."},
      {"TextOnboarding2", "Savana git"},
      {"TextOnboarding3", "Güzel, yakınlarda bir fil olmalı! Bir tane bul ve ona dokun!"},
      {"TextOnboarding4", "Tamam, uyuyor gibi görünüyor! Hadi onu hemen alalım!"},
      {"TextOnboarding5", "Güzel, şimdi hayvanat bahçesine dönelim! Helikoptere git."},
      {"TextOnboarding6", "Şu hayvan alanına bir göz at"},
      {"TextOnboarding7",
       "Fillerini hayvanat bahçesindeki bu alana bırakabilirsin. Hadi yakaladığın fili "
       "ekleyelim!"},
      {"TextOnboarding8", "Güzel, şimdi ona biraz yem verelim."},
      {"TextOnboarding9", "Yemlik dolana kadar ekrana dokun."},
      {"TextOnboarding10", "Mükemmel! Unutma, insanlar yalnızca hayvanlarına iyi bakılıyorsa para öder."},
      {"TextOnboarding11", "Şimdi muhteşem hayvanat bahçeni ziyaret etmek isteyen var mı bakalım! Tekneye git."},
      {"TextOnboarding12", "Hayvanat bahçeni açmak için maksimum ziyaretçi sayısını yükselt!"},
      {"TextOnboarding13", "Harika iş, ilk ziyaretçin geldi! Şimdi hayvan alanını ziyaret etmesini bekle."},
      {"TextOnboarding14", "Güzel, ilk paranı kazandın! Parayı almak için hayvan alanına git."},
      {"TextOnboarding15",
       "Artık zengin olduğuna göre hayvanat bahçeni biraz büyütmeye ne dersin? Hadi birkaç "
       "genişletme satın alalım!"},
      {"TextOnboarding16",
       "Çok iyi gidiyorsun!\n"
       "Hayvanat bahçeni geliştirmek ve yeni hayvanların kilidini açmak için daha fazla paraya "
       "ihtiyacın var. Daha fazla fil getirmek için savana geri dön!"},
      {"TextChooseYourPlayer", "Karakterini seç"},
      {"TextShop", "Mağaza"},
      {"TextCollectAll", "Hepsini topla"},
      {"TextSelected", "Seçildi"},
      {"TextUnlocked", "Kilidi açıldı"},
      {"TextSold", "SATILDI"},
      {"TextNotificationFood", "Hayvanlarının yemi yakında bitecek"},
      {"TextTravelOnboarding", "Bir bölgenin kilidini açmak için ona ait en az bir hayvan alanının kilidini açmalısın"},
      {"TextAimHint", "Nişan almak için sürükle, ateş etmek için bırak"},
  };
}

}  // namespace lumora
