#pragma once
// One house advert from the feed: where its media comes from, where it is
// cached and whether it can be shown. Images count as ready once their cached
// file has been read into a picture, videos once their file exists.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Texture.h"

namespace TWPlugins {

class TWHouseAd {
 public:
  enum class AdType { image = 0, video = 1 };

  virtual ~TWHouseAd() = default;

  AdType type = AdType::image;
  std::string fileExtension = ".png";
  bool HD = false;
  bool active = false;
  int updateTime = 0;
  float x = 0.0f;
  float y = 0.0f;
  std::string slotId;
  std::string adURL;
  std::string dataURL;

  virtual bool HasData();
  virtual void DeleteOldData();

  // "<slot>_<update time><extension>", the slot id made safe for a file name.
  std::string FileName() const;
  // The file inside the cache folder; none when no safe path could be made.
  std::optional<std::filesystem::path> FilePath() const;
  bool HasFile() const;
  void AdvertPressed() const;
};

class TWHouseAd_Image : public TWHouseAd {
 public:
  TWHouseAd_Image() { type = AdType::image; }

  bool HasData() override;
  void DeleteOldData() override;
  // Read from the cached file on first use and kept; none when the file is
  // missing, not a picture, or larger than the service shows.
  std::shared_ptr<engine::Texture> texture();

 private:
  std::shared_ptr<engine::Texture> _texture;
};

class TWHouseAd_Video : public TWHouseAd {
 public:
  TWHouseAd_Video() {
    type = AdType::video;
    fileExtension = ".mp4";
  }
  bool HasData() override { return HasFile(); }
};

}  // namespace TWPlugins
