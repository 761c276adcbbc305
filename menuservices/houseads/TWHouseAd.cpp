/*
 * Links an advert to its cached media file and to the address it opens. The file path is worked
 * out from the slot id and update time at each call, so changing either points to another file.
 * HasData is the readiness test the subclasses override.
 */
#include "menuservices/houseads/TWHouseAd.h"

#include "foundation/io/IOUtilities.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/web/WebCache.h"
#include "menuservices/houseads/HouseAdLimits.h"
#include "menuservices/houseads/TWHouseAdInterface.h"
#include "platform/files/Files.h"

namespace TWPlugins {

bool TWHouseAd::HasData() {
  return false;
}

void TWHouseAd::DeleteOldData() {
  if (const auto path = FilePath())
    engine::Files::DeleteFile(path->string());
}

std::string TWHouseAd::FileName() const {
  // Slot "main_menu" with update time 12 gives "main_menu_12.png"; a new update time never picks
  // up the older picture.
  return SafeSlotFileStem(slotId) + "_" + std::to_string(updateTime) + fileExtension;
}

std::optional<std::filesystem::path> TWHouseAd::FilePath() const {
  return TWUtils::WebCache::FilePath("HouseAds", FileName());
}

bool TWHouseAd::HasFile() const {
  const auto path = FilePath();
  return path && engine::Files::FileExists(path->string());
}

void TWHouseAd::AdvertPressed() const {
  TWHouseAdInterface::OpenHouseAdUrl(adURL, slotId);
}

bool TWHouseAd_Image::HasData() {
  return texture() != nullptr;
}

// Without a loaded picture this leaves the file on disk.
void TWHouseAd_Image::DeleteOldData() {
  if (!_texture)
    return;
  _texture.reset();
  TWHouseAd::DeleteOldData();
}

std::shared_ptr<engine::Texture> TWHouseAd_Image::texture() {
  // HasFile also proves that FilePath has a value, which the dereference below needs. A failed
  // read leaves the picture null, so the next call tries again.
  if (_texture || !HasFile())
    return _texture;
  // A picture over the shown size is refused from its header, before it is decoded.
  _texture = TWUtils::IOUtilities::GetTextureAtPath(FilePath()->string(),
                                                    HouseAdLimits::Current().imageSide);
  return _texture;
}

}  // namespace TWPlugins
