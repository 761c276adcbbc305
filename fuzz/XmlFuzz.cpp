// The XML reader: any bytes either read or raise XmlError; what reads and writes reads
// again to the same tree. The writer indents, so an element with children comes back
// with blank text of its own; only a leaf's text is compared.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/extensions/XmlDocument.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool SameTree(const XmlElement& a, const XmlElement& b) {
  if (a.name != b.name || a.children.size() != b.children.size() ||
      (a.children.empty() && a.text != b.text)) {
    return false;
  }
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    if (!SameTree(a.children[i], b.children[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Console::SetEcho(false);
  XmlElement first;
  try {
    first = XmlDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const XmlError&) {
    return 0;
  }
  std::string written;
  try {
    written = XmlDocument::Write(first);
  } catch (const XmlError&) {
    // The writer refuses names it cannot write (a namespace prefix, say); that is a
    // clear refusal, not a fault.
    return 0;
  }
  XmlElement second;
  try {
    second = XmlDocument::Parse(written);
  } catch (const XmlError&) {
    fuzz::Broken("the writer wrote a document the reader refuses");
  }
  if (!SameTree(first, second)) {
    fuzz::Broken("a document written and read again came back different");
  }
  return 0;
}
