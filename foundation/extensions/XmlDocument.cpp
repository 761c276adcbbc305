#include "foundation/extensions/XmlDocument.h"

#include <cstdint>

namespace {

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsXmlChar(std::uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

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

// Decodes the UTF-8 sequence at i (advancing i); throws on a malformed one or on
// a character XML cannot hold.
std::uint32_t NextChar(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  int extra = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07u;
  } else {
    throw XmlError("text is not UTF-8");
  }
  if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())
    throw XmlError("text is not UTF-8");
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80)
      throw XmlError("text is not UTF-8");
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // Overlong forms and surrogates are not UTF-8.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
      (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    throw XmlError("text is not UTF-8");
  if (!IsXmlChar(cp))
    throw XmlError("text holds a character XML cannot carry (code " + std::to_string(cp) + ")");
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void CheckText(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    NextChar(s, i);
}

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  XmlElement Document() {
    CheckText(s_);
    if (s_.substr(0, 3) == "\xEF\xBB\xBF")
      pos_ = 3;
    SkipMisc();
    if (!Starts("<"))
      Fail("no root element");
    XmlElement root = Element(1);
    SkipMisc();
    if (pos_ != s_.size())
      Fail("text after the root element");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw XmlError("XML: " + what + " at offset " + std::to_string(pos_));
  }
  bool Starts(std::string_view t) const { return s_.substr(pos_, t.size()) == t; }
  void Expect(std::string_view t) {
    if (!Starts(t))
      Fail("expected \"" + std::string(t) + "\"");
    pos_ += t.size();
  }
  void SkipSpace() {
    while (pos_ < s_.size() && IsSpace(s_[pos_]))
      ++pos_;
  }
  void SkipPast(std::string_view end, const char* what) {
    const auto at = s_.find(end, pos_);
    if (at == std::string_view::npos)
      Fail(std::string("unterminated ") + what);
    pos_ = at + end.size();
  }
  // White space, comments and processing instructions (the declaration among
  // them) outside the root.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (Starts("<?"))
        SkipPast("?>", "processing instruction");
      else if (Starts("<!--"))
        SkipPast("-->", "comment");
      else if (Starts("<!"))
        Fail("document type declarations are not accepted");
      else
        return;
    }
  }
  std::string Name() {
    const std::size_t start = pos_;
    if (pos_ >= s_.size() || !IsNameStart(s_[pos_]))
      Fail("expected a name");
    while (pos_ < s_.size() && IsNameChar(s_[pos_]))
      ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }
  // An entity or character reference, the '&' already seen.
  void Reference(std::string& out) {
    const auto end = s_.find(';', pos_);
    if (end == std::string_view::npos || end - pos_ > 12)
      Fail("unterminated reference");
    const std::string_view ref = s_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (ref == "lt")
      out += '<';
    else if (ref == "gt")
      out += '>';
    else if (ref == "amp")
      out += '&';
    else if (ref == "quot")
      out += '"';
    else if (ref == "apos")
      out += '\'';
    else if (ref.size() >= 2 && ref[0] == '#') {
      const bool hex = ref[1] == 'x';
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty())
        Fail("empty character reference");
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
          Fail("bad character reference");
        cp = cp * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
        if (cp > 0x10FFFF)
          Fail("character reference out of range");
      }
      if (!IsXmlChar(cp))
        Fail("character reference to a character XML cannot carry");
      AppendUtf8(out, cp);
    } else {
      Fail("unknown entity &" + std::string(ref) + ";");
    }
  }
  void Attributes() {
    for (;;) {
      const std::size_t before = pos_;
      SkipSpace();
      if (Starts("/>") || Starts(">"))
        return;
      if (pos_ == before)
        Fail("expected white space before an attribute");
      Name();
      SkipSpace();
      Expect("=");
      SkipSpace();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\''))
        Fail("expected a quoted attribute value");
      const char quote = s_[pos_++];
      std::string ignored;
      while (pos_ < s_.size() && s_[pos_] != quote) {
        if (s_[pos_] == '<')
          Fail("'<' in an attribute value");
        if (s_[pos_] == '&')
          Reference(ignored);
        else
          ++pos_;
      }
      Expect(std::string_view(&quote, 1));
    }
  }
  XmlElement Element(int depth) {
    if (depth > XmlDocument::kMaxDepth)
      Fail("elements nested too deeply");
    Expect("<");
    XmlElement e;
    e.name = Name();
    Attributes();
    if (Starts("/>")) {
      pos_ += 2;
      return e;
    }
    Expect(">");
    for (;;) {
      if (pos_ >= s_.size())
        Fail("unterminated element <" + e.name + ">");
      if (Starts("</")) {
        pos_ += 2;
        if (Name() != e.name)
          Fail("mismatched end tag of <" + e.name + ">");
        SkipSpace();
        Expect(">");
        return e;
      }
      if (Starts("<!--")) {
        SkipPast("-->", "comment");
      } else if (Starts("<![CDATA[")) {
        pos_ += 9;
        const auto end = s_.find("]]>", pos_);
        if (end == std::string_view::npos)
          Fail("unterminated CDATA section");
        e.text.append(s_.substr(pos_, end - pos_));
        pos_ = end + 3;
      } else if (Starts("<?")) {
        SkipPast("?>", "processing instruction");
      } else if (Starts("<!")) {
        Fail("unexpected declaration");
      } else if (s_[pos_] == '<') {
        e.children.push_back(Element(depth + 1));
      } else if (s_[pos_] == '&') {
        Reference(e.text);
      } else if (s_[pos_] == '\r') {
        // Line ends read as "\n", as every XML reader gives them.
        e.text += '\n';
        pos_ += Starts("\r\n") ? 2 : 1;
      } else {
        e.text += s_[pos_++];
      }
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

void EscapeText(std::string& out, std::string_view text) {
  CheckText(text);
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
        out += "&#xD;";
        break;
      default:
        out += c;
    }
  }
}

void WriteElement(std::string& out, const XmlElement& e, int depth) {
  if (!XmlDocument::IsName(e.name))
    throw XmlError("\"" + e.name + "\" is not an element name");
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out += indent + "<" + e.name;
  if (e.children.empty()) {
    if (e.text.empty()) {
      out += " />\n";
      return;
    }
    out += ">";
    EscapeText(out, e.text);
    out += "</" + e.name + ">\n";
    return;
  }
  if (!e.text.empty())
    throw XmlError("<" + e.name + "> holds both text and elements");
  out += ">\n";
  for (const XmlElement& child : e.children)
    WriteElement(out, child, depth + 1);
  out += indent + "</" + e.name + ">\n";
}

}  // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const {
  for (const XmlElement& c : children)
    if (c.name == childName)
      return &c;
  return nullptr;
}

XmlElement& XmlElement::Add(std::string childName) {
  children.push_back(XmlElement{std::move(childName), {}, {}});
  return children.back();
}

XmlElement XmlDocument::Parse(std::string_view document) {
  return Parser(document).Document();
}

std::string XmlDocument::Write(const XmlElement& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  WriteElement(out, root, 0);
  return out;
}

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
