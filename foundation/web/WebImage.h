#pragma once
// A downloaded image as it came off the wire. The queue checks that the bytes
// are a PNG or JPEG image; turning them into pixels is the graphics layer's
// job, so they stay encoded here and whoever draws them decodes them.

#include <memory>

#include "platform/net/HttpRequest.h"

namespace TWUtils {

struct WebImage {
  enum class Format { Png, Jpeg };

  Format format = Format::Png;
  engine::HttpBytes encoded;

  // None when the bytes are not a PNG or JPEG image.
  static std::shared_ptr<WebImage> FromBytes(engine::HttpBytes bytes);
};

}  // namespace TWUtils
