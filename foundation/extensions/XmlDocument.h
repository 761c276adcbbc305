#pragma once
// A small XML element tree, read and written through pugixml, enough for
// documents of plain values: elements, their text and their children
// (attributes are read and dropped, comments and processing instructions
// skipped). Text is UTF-8.
//
// Document type declarations are refused, so no entity can be defined or
// expanded; nesting deeper than kMaxDepth is refused too. Both raise XmlError,
// as do malformed documents and text that XML cannot carry (control characters
// other than tab, line feed and carriage return; bytes that are not UTF-8).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct XmlElement {
  std::string name;
  // The character data directly inside, entities resolved, kept exactly as
  // written (white space included).
  std::string text;
  std::vector<XmlElement> children;

  // The first child of that name, or null.
  const XmlElement* Child(std::string_view childName) const;
  XmlElement& Add(std::string childName);
};

class XmlDocument {
 public:
  static constexpr int kMaxDepth = 256;

  // The root element of a whole document (a UTF-8 byte-order mark is allowed).
  static XmlElement Parse(std::string_view document);
  // The declaration line and the element indented by two blanks per level; a
  // carriage return in text is written as a character reference so that it
  // survives reading.
  static std::string Write(const XmlElement& root);

  // An element name the writer accepts: a letter or '_' first, then letters,
  // digits, '_', '-' and '.' (ASCII; no namespace prefixes).
  static bool IsName(std::string_view name);
};
