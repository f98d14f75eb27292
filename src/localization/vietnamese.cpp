/*
 * Fills the table of interface texts with their Vietnamese wording, pairing each fixed key with
 * the text to show. The whole table is built in one assignment while the object is constructed,
 * with no lookup or formatting at this point. The keys are plain identifiers and stay
 * untranslated; only the values are for the player, and they hold accented letters, so an editor
 * must keep the encoding of the source.
 */
#include "localization/lang.h"

namespace lumora {

Vietnamese::Vietnamese() {
  // The assignment replaces whatever lang held. Long texts are split into adjacent literals, which
  // the language joins with nothing between them, so a piece that breaks off between words carries
  // its own trailing space: "trên " before "màn hình" would otherwise run together. A \n inside a
  // literal is a line break in the text, as after the greeting in TextOnboarding0. The onboarding
  // keys run from 0 to 16 without a gap.
  lang = {
      {"TextSettings", "Cài đặt"},
      {"TextSound", "Âm thanh"},
      {"TextVibration", "Rung"},
      {"TextPrivacy", "Chính sách quyền riêng tư"},
      {"TextSavane", "Thảo nguyên"},
      {"TextForest", "Rừng"},
      {"TextArctic", "Bắc Cực"},
      {"TextJungle", "Rừng rậm"},
      {"TextLocked", "Đã khóa"},
      {"TextUpgrades", "Nâng cấp"},
      {"TextActions", "Hành động"},
      {"TextFill", "Đổ đầy"},
      {"TextFood", "Thức ăn"},
      {"TextCollect", "Thu thập"},
      {"TextNumber", "Số lượng khách"},
      {"TextSpeed", "Tốc độ của khách"},
      {"TextWelcome", "CHÀO MỪNG"},
      {"TextOnboarding0",
       "Xin chào người quản lý sở thú, chào mừng bạn đến với Lumora!\n"
       "Chúng tôi sẽ hướng dẫn bạn những điều cơ bản để chăm sóc sở thú. Hãy kéo ngón tay trên "
       "màn hình để di chuyển."},
      {"TextOnboarding1", "Làm tốt lắm! Hãy đi tìm con vật đầu tiên của bạn. Hãy đến chỗ trực thăng."},
      {"TextOnboarding2", "Bay đến thảo nguyên"},
      {"TextOnboarding3", "Tốt lắm, chắc hẳn có một con voi ở gần đây! Hãy tìm và chạm vào nó!"},
      {"TextOnboarding4", "Được rồi, có vẻ nó đang ngủ! Mang nó đi ngay thôi!"},
      {"TextOnboarding5", "Tuyệt, giờ hãy quay về sở thú! Hãy đến chỗ trực thăng."},
      {"TextOnboarding6", "Hãy xem chuồng thú này"},
      {"TextOnboarding7", "Bạn có thể thả voi vào chuồng này của sở thú. Hãy thêm con voi bạn vừa bắt được!"},
      {"TextOnboarding8", "Tốt, giờ hãy cho nó ăn một chút."},
      {"TextOnboarding9", "Chạm vào màn hình để đổ đầy máng ăn."},
      {"TextOnboarding10", "Xuất sắc! Hãy nhớ rằng mọi người chỉ trả tiền khi thú của bạn được chăm sóc tốt."},
      {"TextOnboarding11", "Giờ hãy xem có ai muốn tham quan sở thú tuyệt vời của bạn không! Hãy đến chỗ con thuyền."},
      {"TextOnboarding12", "Nâng cấp số lượng khách tối đa để khai trương sở thú của bạn!"},
      {"TextOnboarding13",
       "Làm tốt lắm, bạn đã có vị khách đầu tiên! Giờ hãy chờ khách tham quan chuồng thú của "
       "bạn."},
      {"TextOnboarding14", "Tốt lắm, bạn đã kiếm được những đồng tiền đầu tiên! Hãy đến chuồng thú để nhận tiền."},
      {"TextOnboarding15", "Giờ bạn đã giàu rồi, sao không mở rộng sở thú một chút nhỉ? Hãy mua vài khu mở rộng!"},
      {"TextOnboarding16",
       "Giỏi lắm!\n"
       "Bạn cần thêm tiền để nâng cấp sở thú và mở khóa những loài vật mới. Hãy quay lại thảo "
       "nguyên để bắt thêm voi!"},
      {"TextChooseYourPlayer", "Chọn nhân vật của bạn"},
      {"TextShop", "Cửa hàng"},
      {"TextCollectAll", "Thu thập tất cả"},
      {"TextSelected", "Đã chọn"},
      {"TextUnlocked", "Đã mở khóa"},
      {"TextSold", "ĐÃ BÁN"},
      {"TextNotificationFood", "Thú của bạn sắp hết thức ăn rồi"},
      {"TextTravelOnboarding", "Để mở khóa một khu vực, bạn phải mở khóa ít nhất một chuồng thú tương ứng"},
      {"TextAimHint", "Kéo để ngắm, thả ra để bắn"},
  };
}

}  // namespace lumora
