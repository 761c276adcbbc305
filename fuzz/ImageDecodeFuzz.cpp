// The image decoder behind the size check, over any bytes and caps: an image either
// decodes within the cap it was given, at the size its header declared, or is refused
// with a reason; nothing larger is ever made.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/graphics/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  // The first two bytes pick the caller's cap (up to 1024, so a decode stays small).
  const int cap = ((data[0] << 8) | data[1]) % 1025;
  const std::span<const std::uint8_t> bytes(data + 2, size - 2);
  std::string why;
  const auto declared = engine::Texture::ReadImageSize(bytes);
  const auto texture = engine::Texture::DecodeImage(bytes, cap, &why);
  if (!texture) {
    if (why.empty()) {
      fuzz::Broken("a refusal without a reason");
    }
    return 0;
  }
  if (!declared || texture->Width() != declared->width || texture->Height() != declared->height) {
    fuzz::Broken("an image decoded at another size than its header declared");
  }
  if (texture->Width() > cap || texture->Height() > cap || texture->Width() <= 0 ||
      texture->Height() <= 0) {
    fuzz::Broken("an image over the cap was decoded");
  }
  if (texture->Pixels32().size() !=
      static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height())) {
    fuzz::Broken("the pixels do not fill the image");
  }
  return 0;
}
