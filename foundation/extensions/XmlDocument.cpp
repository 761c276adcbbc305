/*
 * Turns XML text into a tree of XmlElement and back; pugixml parses and prints, while the code
 * here decides what is accepted. On reading, Parse checks the bytes, has pugixml build nodes with
 * their references left raw, picks out the single root and lets FromNode copy it recursively,
 * resolving references on the way. On writing, ToNode builds the nodes from text that Escaped has
 * checked and escaped, so the document is saved without a second escaping. Refusals are thrown as
 * XmlError.
 */
#include "foundation/extensions/XmlDocument.h"

#include <pugixml.hpp>

#include <cstdint>
#include <sstream>

namespace {

// The characters XML 1.0 allows, which leaves out most control characters, the surrogates, 0xFFFE
// and 0xFFFF.
bool IsXmlChar(std::uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// The caller has already passed the code point through IsXmlChar, so the last branch gets nothing
// above 0x10FFFF. For example 0xE9 takes the two-byte branch and becomes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The library takes any bytes; a document and a saved value must be UTF-8 that
// XML can carry, so both directions check every character first.
void CheckText(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = lead;
    // The lead byte gives the number of continuation bytes and the top bits of the code point. C0
    // and C1 could only begin overlong forms, and F5 and above only values past 0x10FFFF, so they
    // end in the refusal below, as does a continuation byte without a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      cp = lead & 0x07u;
    } else if (lead >= 0x80) {
      throw XmlError("text is not UTF-8");
    }
    // A sequence cut off by the end of the text is refused before the loop below would read past
    // it.
    if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0)
      throw XmlError("text is not UTF-8");
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80)
        throw XmlError("text is not UTF-8");
      // Each continuation byte adds six bits: for E2 82 AC the value goes from 0x2 to 0x82 to
      // 0x20AC.
      cp = (cp << 6) | (b & 0x3Fu);
    }
    // Overlong forms and surrogates are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      throw XmlError("text is not UTF-8");
    if (!IsXmlChar(cp))
      throw XmlError("text holds a character XML cannot carry (code " + std::to_string(cp) + ")");
    i += static_cast<std::size_t>(extra) + 1;
  }
}

// The library leaves a reference it does not know as it stands; the document is
// read with its references untouched and they are resolved here, so that an
// unknown entity or a reference to a forbidden character is refused.
void AppendResolved(std::string& out, std::string_view raw) {
  for (std::size_t i = 0; i < raw.size();) {
    if (raw[i] != '&') {
      out += raw[i++];
      continue;
    }
    const auto end = raw.find(';', i);
    // At most 11 characters may stand between '&' and ';', so a stray ampersand is not paired with
    // a distant semicolon. The highest code point, written &#x10FFFF;, needs 8.
    if (end == std::string_view::npos || end - i > 12)
      throw XmlError("XML: unterminated reference");
    const std::string_view ref = raw.substr(i + 1, end - i - 1);
    i = end + 1;
    if (ref == "lt") {
      out += '<';
    } else if (ref == "gt") {
      out += '>';
    } else if (ref == "amp") {
      out += '&';
    } else if (ref == "quot") {
      out += '"';
    } else if (ref == "apos") {
      out += '\'';
    } else if (ref.size() >= 2 && ref[0] == '#') {
      // Only a small x marks hexadecimal; in &#X41; the X is taken for a decimal digit and
      // refused.
      const bool hex = ref[1] == 'x';
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      std::uint32_t cp = 0;
      for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
          d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
          d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
          d = c - 'A' + 10;
        if (d < 0)
          throw XmlError("XML: bad character reference &" + std::string(ref) + ";");
        cp = cp * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
        // Checking after each digit keeps the value from wrapping round: before the check it is at
        // most 0x10FFFF * 16 + 15, which fits 32 bits.
        if (cp > 0x10FFFF)
          throw XmlError("XML: character reference out of range");
      }
      // The form &#x; arrives here without digits and would otherwise count as code 0.
      if (digits.empty() || !IsXmlChar(cp))
        throw XmlError("XML: character reference &" + std::string(ref) +
                       "; to a character XML cannot carry");
      AppendUtf8(out, cp);
    } else {
      throw XmlError("XML: unknown entity &" + std::string(ref) + ";");
    }
  }
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// The root has depth 1, so 256 levels are accepted and the recursion stops at the 257th. Text on
// either side of a child is joined, so "a", an element and "c" give the text "ac"; white space
// between children ends up there too.
XmlElement FromNode(const pugi::xml_node& node, int depth) {
  if (depth > XmlDocument::kMaxDepth)
    throw XmlError("XML: elements nested too deeply");
  XmlElement e{node.name(), {}, {}};
  for (const pugi::xml_node& child : node.children()) {
    switch (child.type()) {
      case pugi::node_element:
        e.children.push_back(FromNode(child, depth + 1));
        break;
      case pugi::node_pcdata:
        AppendResolved(e.text, child.value());
        break;
      case pugi::node_cdata:
        // References have no meaning inside CDATA, so its text is added as it stands.
        e.text += child.value();
        break;
      case pugi::node_doctype:
        throw XmlError("XML: unexpected declaration");
      default:
        break;
    }
  }
  return e;
}

// Quotes need no escaping because the result is used as element content, not in an attribute. '>'
// is escaped so that the sequence "]]>", which XML forbids in text, cannot appear.
std::string Escaped(std::string_view text) {
  CheckText(text);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\r':
        // A raw carriage return would read back as a line feed.
        out += "&#xD;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void ToNode(pugi::xml_node parent, const XmlElement& e) {
  if (!XmlDocument::IsName(e.name))
    throw XmlError("\"" + e.name + "\" is not an element name");
  pugi::xml_node node = parent.append_child(e.name.c_str());
  // An XmlElement does not record where its text stood among its children, so the two together
  // could not be written in a definite order.
  if (!e.children.empty() && !e.text.empty())
    throw XmlError("<" + e.name + "> holds both text and elements");
  if (!e.text.empty())
    node.append_child(pugi::node_pcdata).set_value(Escaped(e.text).c_str());
  for (const XmlElement& child : e.children)
    ToNode(node, child);
}

}  // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const {
  for (const XmlElement& c : children)
    if (c.name == childName)
      return &c;
  return nullptr;
}

// The reference lasts only until the next Add on the same element, which may move the children in
// memory; fill the new child first.
XmlElement& XmlElement::Add(std::string childName) {
  children.push_back(XmlElement{std::move(childName), {}, {}});
  return children.back();
}

XmlElement XmlDocument::Parse(std::string_view document) {
  CheckText(document);
  // References stay unresolved (see AppendResolved); white space inside elements
  // is kept as written; a fragment is accepted so that stray text around the
  // root is seen, and refused, rather than dropped.
  constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_eol | pugi::parse_ws_pcdata |
                                pugi::parse_doctype | pugi::parse_fragment;
  pugi::xml_document parsed;
  const pugi::xml_parse_result result =
      parsed.load_buffer(document.data(), document.size(), kOptions, pugi::encoding_utf8);
  if (!result)
    throw XmlError(std::string("XML: ") + result.description() + " at offset " +
                   std::to_string(result.offset));
  pugi::xml_node root;
  for (const pugi::xml_node& node : parsed.children()) {
    switch (node.type()) {
      // parse_doctype is set so that the declaration shows up as a node; without it pugixml would
      // skip it silently.
      case pugi::node_doctype:
        throw XmlError("XML: document type declarations are not accepted");
      case pugi::node_element:
        if (root)
          throw XmlError("XML: more than one root element");
        root = node;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        // Line breaks around the root arrive as text nodes and must pass. References are still raw
        // here, so even an encoded space counts as text and is refused.
        if (!IsBlank(node.value()))
          throw XmlError("XML: text outside the root element");
        break;
      default:
        break;
    }
  }
  // In fragment mode pugixml accepts an empty document, so it is caught here.
  if (!root)
    throw XmlError("XML: no root element");
  return FromNode(root, 1);
}

std::string XmlDocument::Write(const XmlElement& root) {
  pugi::xml_document document;
  // Without a declaration node pugixml would print its own default one, which does not name UTF-8
  // as the encoding.
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  ToNode(document, root);
  std::ostringstream out;
  // The text is escaped already (Escaped keeps carriage returns).
  document.save(out, "  ", pugi::format_indent | pugi::format_no_escapes, pugi::encoding_utf8);
  return out.str();
}

// Setting bit 0x20 turns an ASCII capital into its small letter, so "XmlData" is refused just like
// "xmlData". ToNode applies this to every element, so it also limits the member and type names
// that can be saved.
bool XmlDocument::IsName(std::string_view name) {
  if (name.empty())
    return false;
  const char first = name.front();
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_'))
    return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-' || c == '.'))
      return false;
  // Names starting with "xml" in any case are reserved.
  return !(name.size() >= 3 && (name[0] | 0x20) == 'x' && (name[1] | 0x20) == 'm' &&
           (name[2] | 0x20) == 'l');
}
