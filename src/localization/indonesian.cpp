/*
 * Provides the Indonesian texts, from short button labels to the numbered onboarding messages, as
 * one table in memory. BuildTables files it under "id", and the table is chosen when the override
 * or the system locale reduces to that code. Reading a text does not change the table, so the same
 * key gives the same wording until the language is switched.
 */
#include "localization/lang.h"

namespace lumora {

// Takes no input, so the table does not depend on the locale it will be used for. "id_ID.UTF-8"
// gives "id" and selects it. The code "in" would pass the letter check in LanguagePartOf but names
// no table, so SetLang would choose English instead.
Indonesian::Indonesian() {
  // The onboarding keys run from TextOnboarding0 to TextOnboarding16, and a gap in that run would
  // make Get answer with the missing-translation notice for that step. Where a message spans
  // several literals, they are joined as they stand: "dengan " and "baik." give "dengan baik."
  // only because the first ends in a space. The \n in the first and last of these messages is kept
  // as a line break.
  lang = {
      {"TextSettings", "Pengaturan"},
      {"TextSound", "Suara"},
      {"TextVibration", "Getaran"},
      {"TextPrivacy", "Kebijakan Privasi"},
      {"TextSavane", "Sabana"},
      {"TextForest", "Hutan"},
      {"TextArctic", "Arktik"},
      {"TextJungle", "Rimba"},
      {"TextLocked", "Terkunci"},
      {"TextUpgrades", "Peningkatan"},
      {"TextActions", "Aksi"},
      {"TextFill", "Isi"},
      {"TextFood", "Makanan"},
      {"TextCollect", "Ambil"},
      {"TextNumber", "Jumlah pengunjung"},
      {"TextSpeed", "Kecepatan pengunjung"},
      {"TextWelcome", "SELAMAT DATANG"},
      {"TextOnboarding0",
       "Halo, penjaga kebun binatang, selamat datang di Lumora!\n"
       "Kami akan mengajarimu dasar-dasar merawat kebun binatangmu. Geser jarimu di layar untuk "
       "bergerak."},
      {"TextOnboarding1", "Kerja bagus! Ayo cari hewan pertamamu. Pergilah ke helikopter."},
      {"TextOnboarding2", "Pergi ke sabana"},
      {"TextOnboarding3", "Bagus, seharusnya ada gajah tidak jauh dari sini! Temukan dan ketuk gajah itu!"},
      {"TextOnboarding4", "Oke, sepertinya ia sedang tidur! Ayo bawa sekarang!"},
      {"TextOnboarding5", "Bagus, sekarang ayo kembali ke kebun binatang! Pergilah ke helikopter."},
      {"TextOnboarding6", "Lihatlah kandang ini"},
      {"TextOnboarding7",
       "Kamu bisa menaruh gajah-gajahmu di kandang kebun binatang ini. Ayo masukkan gajah yang "
       "kamu tangkap!"},
      {"TextOnboarding8", "Bagus, sekarang ayo beri ia makan."},
      {"TextOnboarding9", "Sentuh layar untuk mengisi tempat makan sampai penuh."},
      {"TextOnboarding10",
       "Luar biasa! Ingat, orang-orang hanya akan membayar jika hewan-hewanmu dirawat dengan "
       "baik."},
      {"TextOnboarding11",
       "Sekarang ayo lihat apakah ada orang yang ingin mengunjungi kebun binatangmu yang indah! "
       "Pergilah ke perahu."},
      {"TextOnboarding12", "Tingkatkan jumlah maksimum pengunjung untuk meresmikan kebun binatangmu!"},
      {"TextOnboarding13",
       "Kerja bagus, pengunjung pertamamu sudah datang! Sekarang tunggu sampai ia mengunjungi "
       "kandangmu."},
      {"TextOnboarding14", "Bagus, kamu mendapatkan uang pertamamu! Pergilah ke kandang untuk mengambil uangnya."},
      {"TextOnboarding15",
       "Sekarang kamu sudah kaya, kenapa tidak memperluas kebun binatangmu sedikit? Ayo beli "
       "beberapa perluasan!"},
      {"TextOnboarding16",
       "Hebat sekali!\n"
       "Kamu butuh lebih banyak uang untuk meningkatkan kebun binatangmu dan membuka hewan baru. "
       "Kembalilah ke sabana untuk mendapatkan lebih banyak gajah!"},
      {"TextChooseYourPlayer", "Pilih karaktermu"},
      {"TextShop", "Toko"},
      {"TextCollectAll", "Ambil semua"},
      {"TextSelected", "Dipilih"},
      {"TextUnlocked", "Terbuka"},
      {"TextSold", "TERJUAL"},
      {"TextNotificationFood", "Hewan-hewanmu akan segera kehabisan makanan"},
      {"TextTravelOnboarding", "Untuk membuka suatu area, kamu harus membuka setidaknya satu kandang yang sesuai"},
      {"TextAimHint", "Geser untuk membidik, lepas untuk menembak"},
  };
}

}  // namespace lumora
