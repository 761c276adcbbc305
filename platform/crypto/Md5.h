#pragma once
// The MD5 digest (the published algorithm) of some bytes, as 32 lower-case
// hexadecimal digits. A checksum, not a protection of anything.

#include <string>
#include <string_view>

namespace engine::crypto {

std::string Md5Hex(std::string_view bytes);

}  // namespace engine::crypto
